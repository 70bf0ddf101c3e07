/*
 * Implements the render verb: it plays the atlas headlessly to a date and saves the map as an
 * image. Arguments are checked against the image formats Qt can write. A QGuiApplication,
 * offscreen unless the environment names a platform, is started before any font is measured, and
 * text sizes are then taken from Qt font metrics. Play starts at the full script's start or, with
 * --era, at that era's start; afterwards Form1 is drawn to a QImage and saved, and one summary
 * line goes to stdout.
 */
#include "render/RenderVerb.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>

#include "kit/HeadlessPlay.h"
#include "kit/RenderArgs.h"
#include "platform/qt/FormPicture.h"
#include "platform/qt/QtFont.h"
#include "shell/MainMenu.h"

namespace temporama::kit {

int RunRender(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data render DIR --date DATE --height H [--era N] --out FILE\n"
        "Plays the full script headlessly (captions are not waited for) until the\n"
        "clock reaches DATE (e.g. 1279, 1815-06-18, 500 BC or -500) on a screen H\n"
        "pixels high (240..4320), and writes the map with its map labels, town\n"
        "markers, icons and date label to FILE in the format its ending names\n"
        "(.png, .jpg, ...). The map is that of the first tick at or after DATE; the\n"
        "line printed says which. --era N starts the run as era N of the era list\n"
        "(1..22) starts it, with its start replay, instead of the full script; DATE\n"
        "must not be before the era's start.");
    return 0;
  }
  std::vector<std::string> formats;
  // Lower-cased names of the formats this Qt build can write, passed on so ParseRenderArgs can
  // judge the ending of --out.
  for (const QByteArray& f : QImageWriter::supportedImageFormats()) formats.push_back(f.toLower().toStdString());
  std::string error;
  const auto request = ParseRenderArgs(args, formats, error);
  if (!request) return VerbError("render", error, 2);
  const std::string &dir = request->dir, &out = request->out;
  const double date = request->date;
  const int height = request->height;
  const int era = request->era;

  // Fonts need a GUI application; no window is ever shown.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // argc and argv must outlive the QGuiApplication, so they live for the whole function.
  int argc = 1;
  char name[] = "temporama-data";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  HeadlessAtlas headless(dir, height);
  // Label layout is measured with the same Qt fonts the picture is drawn with.
  headless.GetUi().measure = [](const Font& font, const std::string& text) {
    const QFontMetrics metrics(ToQFont(font));
    return TextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
  };
  double start = kFullScriptStart;
  if (era != 0) {
    // As the era screen starts it: the start the era list was loaded with.
    Atlas& atlas = headless.GetAtlas();
    // Eras count from 1, so era N needs at least N items in the era list; 23 against a list of 22
    // is rejected.
    if (static_cast<std::size_t>(era) > atlas.Ctl("Startsdate").items.size())
      return VerbError("render", "era " + std::to_string(era) + " is not in the era list of " + dir);
    // EraStart is indexed by N directly, matching the 1-based era number.
    start = atlas.state.form1.EraStart[static_cast<std::size_t>(era)];
    if (date < start) return VerbError("render", "the date is before the start of era " + std::to_string(era), 2);
  }
  const PlayReport report = headless.Seek(start, date);
  for (const std::string& m : report.messages) std::fprintf(stderr, "render: message: %s\n", m.c_str());
  // Play messages are printed before the started check, so a failed start still shows why.
  if (!report.started) return VerbError("render", "the data files in " + dir + " could not be opened");

  Form& form1 = headless.GetAtlas().Form1();
  const QImage image = FormPicture(form1);
  // The format is passed explicitly, so Qt does not have to guess it from the file name.
  if (!image.save(QString::fromStdString(out), request->format.c_str()))
    return VerbError("render", "cannot write " + out);
  // ShownDateText reports which date the map shows, since the map is that of the first tick at or
  // after the requested date.
  std::printf("%s: %s, %lld region fills\n", out.c_str(),
              ShownDateText(*request, report.endDate, headless.GetAtlas().Ctl("Datel").caption).c_str(), report.fills);
  return 0;
}

}  // namespace temporama::kit
