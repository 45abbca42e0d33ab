// The generator's unit of work: one image file, drawn on its own canvas. Jobs share nothing, so
// they run on any thread in any order and still give the same bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace qq::art {

struct Job {
  std::string path;  // relative to the resource tree
  int w, h;
  std::function<void(Canvas&)> draw;
};

void addPortraitJobs(std::vector<Job>& jobs);
void addSceneJobs(std::vector<Job>& jobs);
void addUiJobs(std::vector<Job>& jobs);

// The file names of the event pictures, for the contact sheet.
std::vector<std::string> eventNames();

}  // namespace qq::art
