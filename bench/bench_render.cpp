// Drawing whole frames at the phone's 1280 x 720: the campaign level with the most creeps in the
// middle of its fight, and the main screen of a signed-in player. Each must stay under 8 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/wiring/GameApp.hpp"
#include "app/wiring/ServiceWiring.hpp"
#include "bench/BattleBench.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/services/Services.hpp"

namespace {

constexpr double kBudgetMs = 8;
bool failed = false;

void Draw(benchmark::State& state, Engine& engine) {
  Texture2D frame(Screen::kDefaultWidth, Screen::kDefaultHeight);
  FrameRenderer::DrawFrame(engine, frame);  // figures and fonts are read on the first frame
  for (auto _ : state) {
    FrameRenderer::DrawFrame(engine, frame);
    benchmark::DoNotOptimize(frame.pixels().data());
  }
}

void Report(benchmark::State& state, double seconds) {
  const double ms = seconds * 1000;
  state.counters["ms_per_frame"] = ms;
  if (ms > kBudgetMs) failed = true;
}

void BM_DrawLargestLevel(benchmark::State& state) {
  bench_battle::BattleBench battle([](game::DatabaseManager& db) {
    const auto [level, creeps] = bench_battle::LargestCampaignLevel(db);
    game::Master::intLevelEditCampaign = level;
    game::Master::IndexCampaignWorld = level / bench_battle::kLevelsPerWorld;
    return creeps;
  });
  battle.Frames(120);  // the camera settles on the mecha among the first creeps
  const auto start = std::chrono::steady_clock::now();
  Draw(state, battle.engine());
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}
BENCHMARK(BM_DrawLargestLevel)->Unit(benchmark::kMillisecond);

void BM_DrawMainScreen(benchmark::State& state) {
  Prefs::OpenDefault();
  {
    Engine engine;
    InstallSystems(engine);
    ServiceWiring::Connect(ServiceWiring::DefaultStorePath());
    SceneRegistry::RegisterAll(engine);
    engine.LoadScene(SceneRegistry::kLogin);
    for (int frame = 0; frame < 1800 && engine.activeSceneName() != SceneRegistry::kMainScreen; ++frame)
      engine.Tick(1.0f / 60);
    if (engine.activeSceneName() != SceneRegistry::kMainScreen) {
      failed = true;
      state.SkipWithError("the main screen did not open");
    } else {
      for (int frame = 0; frame < 120; ++frame) engine.Tick(1.0f / 60);
      const auto start = std::chrono::steady_clock::now();
      Draw(state, engine);
      Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    }
    Services::Reset();
  }
  Prefs::Close();
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A fresh player in a folder of his own signs in by himself.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mechasquad-bench-render";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("MECHASQUAD_DATA_DIR", dir.c_str(), 1);
  setenv("MECHASQUAD_SIGNIN_AUTOPROVIDER", "google", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failed) std::fprintf(stderr, "a frame took longer than %.0f ms to draw\n", kBudgetMs);
  std::filesystem::remove_all(dir);
  return failed ? 1 : 0;
}
