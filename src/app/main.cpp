// TEMPORAMA: an interactive historical atlas.
#include <QApplication>

#include "atlas/Atlas.h"
#include "platform/qt/QtUi.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("TEMPORAMA");
  temporama::QtUi ui;
  temporama::Atlas atlas(ui);
  temporama::Shell shell(atlas);
  if (!shell.StartUp()) return 1;
  ui.RunUntil([&] { return shell.QuitRequested(); });
  return 0;
}
