#pragma once
#include <QApplication>

namespace temporama::test {

// The one QApplication of the Qt test program, made on first use with the
// offscreen platform unless another is asked for. Never destroyed: Qt must
// not be torn down during static destruction.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "tests_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace temporama::test
