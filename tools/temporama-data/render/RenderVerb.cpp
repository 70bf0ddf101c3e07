#include "render/RenderVerb.h"

#include <QGuiApplication>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "kit/Dates.h"
#include "kit/HeadlessPlay.h"
#include "platform/qt/ControlPainter.h"
#include "platform/qt/QtFont.h"
#include "shell/MainMenu.h"

namespace temporama::kit {

int RunRender(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data render DIR --date DATE --height H --out FILE.png\n"
        "Plays the full script headlessly (captions are not waited for) until the\n"
        "clock reaches DATE (e.g. 1279, 1815-06-18, 500 BC) on a screen H pixels high\n"
        "(240..4320), and writes the map with its map labels, town markers, icons and\n"
        "date label to FILE.png.");
    return 0;
  }
  std::string dir, out;
  double date = 1997;
  int height = 1080;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--date" && hasValue) {
      const auto parsed = ParseDate(args[++i]);
      if (!parsed) return VerbError("render", "bad date '" + args[i] + "'", 2);
      date = *parsed;
    } else if (args[i] == "--height" && hasValue) {
      height = std::atoi(args[++i].c_str());
      if (height < 240 || height > 4320) return VerbError("render", "bad screen height '" + args[i] + "'", 2);
    } else if (args[i] == "--out" && hasValue) {
      out = args[++i];
    } else if (dir.empty() && args[i].rfind("--", 0) != 0) {
      dir = args[i];
    } else {
      return VerbError("render", "unexpected argument '" + args[i] + "' (see --help)", 2);
    }
  }
  if (dir.empty() || out.empty()) return VerbError("render", "expects DIR and --out FILE (see --help)", 2);

  // Fonts need a GUI application; no window is ever shown.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "temporama-data";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  HeadlessAtlas headless(dir, height);
  headless.GetUi().measure = [](const Font& font, const std::string& text) {
    const QFontMetrics metrics(ToQFont(font));
    return TextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
  };
  const PlayReport report = headless.Play(kFullScriptStart, date);
  for (const std::string& m : report.messages) std::fprintf(stderr, "render: message: %s\n", m.c_str());
  if (!report.started) return VerbError("render", "the data files in " + dir + " could not be opened");

  Form& form1 = headless.GetAtlas().Form1();
  QImage image;
  CopySurface(form1.surface, image);
  QPainter painter(&image);
  for (const Control* c : form1.InDrawingOrder())
    if (c->visible && c->Windowless()) PaintWindowless(painter, *c);
  painter.end();
  if (!image.save(QString::fromStdString(out), "PNG")) return VerbError("render", "cannot write " + out);
  std::printf("%s: the map at %s (clock %.3f), %lld region fills\n", out.c_str(),
              headless.GetAtlas().Ctl("Datel").caption.c_str(), report.endDate, report.fills);
  return 0;
}

}  // namespace temporama::kit
