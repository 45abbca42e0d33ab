// qianqiu-artgen OUT [--sheets DIR]
// Draws every picture the game reads into the resource tree OUT. With --sheets it also writes two
// contact sheets into DIR: random portraits stacked and tinted as the game does, and every event
// picture, for looking at the art in one glance.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "jobs.h"
#include "sheets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheets")) {
    std::fprintf(stderr, "usage: %s OUT_DIR [--sheets DIR]\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  std::vector<qq::art::Job> jobs;
  qq::art::addPortraitJobs(jobs);
  qq::art::addSceneJobs(jobs);
  qq::art::addUiJobs(jobs);
  try {
    std::set<fs::path> dirs;
    for (const auto& j : jobs) dirs.insert((out / j.path).parent_path());
    for (const auto& d : dirs) fs::create_directories(d);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }

  // Big scenes first so that no thread is left with a 1280x720 picture at the end.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const auto& a, const auto& b) { return a.w * a.h > b.w * b.h; });
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < workers; ++t) {
    pool.emplace_back([&] {
      for (std::size_t i; (i = next++) < jobs.size();) {
        try {
          qq::art::Canvas cv(jobs[i].w, jobs[i].h);
          jobs[i].draw(cv);
          cv.save(out / jobs[i].path);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "artgen: %s: %s\n", jobs[i].path.c_str(), e.what());
          failed = true;
        }
      }
    });
  }
  for (auto& t : pool) t.join();
  if (failed) return 1;

  if (argc == 4) {
    try {
      fs::create_directories(argv[3]);
      qq::art::writeSheets(out, argv[3]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: %s\n", e.what());
      return 1;
    }
  }
  std::printf("artgen: %zu images in %s\n", jobs.size(), out.c_str());
  return 0;
}
