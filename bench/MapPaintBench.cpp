// Painting the main window as a full repaint does (FormPicture: the map
// surface with its map labels, icons, town markers and date label) at 1453
// on a screen 1080 lines high, played from the shipped data with the real
// fonts: with the map labels' halo as shipped, and without it, so that what
// the halo costs per frame shows. Reports the number of map labels shown.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/HeadlessPlay.h"
#include "platform/qt/FormPicture.h"
#include "platform/qt/QtFont.h"
#include "shell/MainMenu.h"

namespace {

std::string DataDir() {
  const char* env = std::getenv("TEMPORAMA_DATA");
  return env ? env : TEMPORAMA_DATA_DIR;
}

// The atlas played to 1453 once, for every benchmark.
temporama::kit::HeadlessAtlas& Played() {
  static std::unique_ptr<temporama::kit::HeadlessAtlas> headless = [] {
    auto h = std::make_unique<temporama::kit::HeadlessAtlas>(DataDir(), 1080);
    h->GetUi().measure = [](const temporama::Font& font, const std::string& text) {
      const QFontMetrics metrics(temporama::ToQFont(font));
      return temporama::TextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    };
    h->Seek(temporama::kFullScriptStart, 1453);
    return h;
  }();
  return *headless;
}

void Paint(benchmark::State& state, bool halo) {
  temporama::Form& form = Played().GetAtlas().Form1();
  int labels = 0;
  for (temporama::Control* c : form.All()) {
    if (c->name != "State") continue;
    c->halo = halo;
    labels += c->visible;
  }
  if (labels == 0) state.SkipWithError("no map labels shown (data missing?)");
  for (auto _ : state) benchmark::DoNotOptimize(temporama::FormPicture(form));
  state.counters["labels"] = labels;
}

void WithHalo(benchmark::State& state) { Paint(state, true); }
void WithoutHalo(benchmark::State& state) { Paint(state, false); }
BENCHMARK(WithHalo)->Unit(benchmark::kMillisecond);
BENCHMARK(WithoutHalo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; no window is shown.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
