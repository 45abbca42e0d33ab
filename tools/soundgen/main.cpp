// qianqiu-soundgen OUTDIR: writes the game's music (OUTDIR/bgm/*.ogg) and effects
// (OUTDIR/se/*.wav). Every sound comes from a fixed seed, so two runs give the same files.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio_file.hpp"
#include "effects.hpp"
#include "music.hpp"

namespace {

using soundgen::Stereo;

// One sound to make. The name and the music flag go in; run() leaves either a report or an error.
// A single thread works on each job, so no lock is needed.
struct Job {
  std::string name;
  bool music;
  std::string report;
  std::exception_ptr error;
};

std::string summary(const std::string& file, const Stereo& s) {
  char line[160];
  std::snprintf(line, sizeof line, "%-16s %6.2f s  rms %6.1f dBFS  peak %5.1f dBFS", file.c_str(),
                static_cast<double>(s.size()) / soundgen::kRate,
                soundgen::gain_to_db(soundgen::rms(s)), soundgen::gain_to_db(soundgen::peak(s)));
  return line;
}

// Catches everything, because an exception leaving a thread's function would terminate the
// program. The report is set only after the file has been written.
void run(Job& job, const std::filesystem::path& out, int serial) {
  try {
    if (job.music) {
      const Stereo s = soundgen::compose(job.name);
      const std::string file = "bgm/" + job.name + ".ogg";
      soundgen::write_ogg(out / file, s, 0.45f, serial);
      job.report = summary(file, s);
    } else {
      const Stereo s = soundgen::make_effect(job.name);
      const std::string file = "se/" + job.name + ".wav";
      soundgen::write_wav(out / file, s);
      job.report = summary(file, s);
    }
  } catch (...) {
    job.error = std::current_exception();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  try {
    std::filesystem::create_directories(out / "bgm");
    std::filesystem::create_directories(out / "se");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qianqiu-soundgen: %s\n", e.what());
    return 1;
  }

  std::vector<Job> jobs;
  // Music must come first: the threads below take indices under pieces as music and the rest as
  // effects.
  for (const auto& name : soundgen::music_names()) jobs.push_back({name, true, {}, {}});
  for (const auto& name : soundgen::effect_names()) jobs.push_back({name, false, {}, {}});

  // One thread per piece: the pieces are independent and each has its own seed. The effects are
  // tiny and share the last thread.
  std::vector<std::thread> threads;
  const std::size_t pieces = soundgen::music_names().size();
  for (std::size_t i = 0; i < pieces; ++i) {
    // The index is copied because the loop moves on, while jobs is shared by reference and must
    // not grow once threads run. The serial follows the position in music_names(), so reordering
    // that list changes the bytes of the files.
    threads.emplace_back([&, i] { run(jobs[i], out, static_cast<int>(i + 1)); });
  }
  threads.emplace_back([&] {
    for (std::size_t i = pieces; i < jobs.size(); ++i) run(jobs[i], out, 0);
  });
  // All threads must finish before their reports and errors are read.
  for (auto& t : threads) t.join();

  int status = 0;
  // Prints in list order, whichever thread finished first. One failed job makes the exit status 1
  // but does not stop the others.
  for (const auto& job : jobs) {
    if (job.error) {
      try {
        std::rethrow_exception(job.error);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "qianqiu-soundgen: %s: %s\n", job.name.c_str(), e.what());
      }
      status = 1;
    } else {
      std::printf("%s\n", job.report.c_str());
    }
  }
  return status;
}
