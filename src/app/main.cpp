// TEMPORAMA: an interactive historical atlas.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "platform/qt/QtUi.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // takes the window system's own options out
  QApplication::setApplicationName("TEMPORAMA");
  const temporama::CommandLine line = temporama::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(temporama::kCommandLineUsage, stdout);
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "temporama: %s\n%s", line.error.c_str(), temporama::kCommandLineUsage);
    return 2;
  }
  temporama::QtUi ui;
  temporama::Atlas atlas(ui);
  temporama::Shell shell(atlas);
  if (!shell.StartUp()) {
    // Also on the terminal, for a start from a shell.
    std::fprintf(stderr, "temporama: %s\n", shell.StartUpFailure().c_str());
    return 1;
  }
  if (line.era) {
    const std::size_t eras = atlas.Ctl("StartsTitle").items.size();
    if (!shell.StartAtEra(*line.era)) {
      std::fprintf(stderr, "temporama: --era: the era list has eras 1 to %zu, not %d\n", eras, *line.era);
      return 2;
    }
  } else if (line.date) {
    shell.StartAtDate(*line.date);
  }
  if (!shell.QuitRequested()) ui.RunUntil([&] { return shell.QuitRequested(); });
  return 0;
}
