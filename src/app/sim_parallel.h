// Spreads numbered jobs over worker processes and hands their results back in job order, so a
// run over many workers prints exactly what one process would.
#pragma once

#include <functional>
#include <string>

namespace qq::sim {

// Runs job(0) .. job(count - 1) and passes each result to take(k, result) in order of k. With
// `workers` > 1 the jobs run in that many forked processes, each job given to the first idle one;
// a job must therefore depend only on its number (no state carried from one job to the next).
// take returning false stops the run: no later result is taken and the workers are ended.
// Returns false, with the reason in `err`, when a worker dies or cannot be started.
bool runInOrder(int count, int workers, const std::function<std::string(int)>& job,
                const std::function<bool(int, const std::string&)>& take, std::string* err);

}  // namespace qq::sim
