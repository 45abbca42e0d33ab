// Jobs spread over worker processes come back in job order, stop where the taker says, and a
// worker that dies is reported instead of hanging the run or losing a result silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include <string>
#include <vector>

#include "app/sim_parallel.h"

namespace qq::test {
namespace {

// Early jobs take the longest, so the later ones finish first in the workers.
std::string slowFirst(int k) {
  volatile std::uint64_t x = 0;
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(20 - k) * 200000; ++i) x = x + i;
  return "job " + std::to_string(k) + " in " + std::to_string(::getpid());
}

TEST(RunInOrder, HandsResultsBackInJobOrderWhateverTheWorkerCount) {
  for (int workers : {1, 3, 8, 40}) {
    std::vector<int> order;
    std::vector<std::string> pids;
    std::string err;
    const bool ok = sim::runInOrder(
        20, workers, slowFirst,
        [&](int k, const std::string& r) {
          order.push_back(k);
          EXPECT_EQ(r.rfind("job " + std::to_string(k) + " in ", 0), 0u) << r;
          pids.push_back(r.substr(r.rfind(' ') + 1));
          return true;
        },
        &err);
    ASSERT_TRUE(ok) << err;
    std::vector<int> want(20);
    for (int k = 0; k < 20; ++k) want[static_cast<std::size_t>(k)] = k;
    EXPECT_EQ(order, want) << workers << " workers";
    std::sort(pids.begin(), pids.end());
    const auto distinct = std::unique(pids.begin(), pids.end()) - pids.begin();
    if (workers == 1) {
      EXPECT_EQ(distinct, 1);
      EXPECT_EQ(pids.front(), std::to_string(::getpid())) << "one worker runs in-process";
    } else {
      EXPECT_GT(distinct, 1) << workers << " workers all ran in one process";
    }
  }
}

TEST(RunInOrder, StopsAtTheFirstResultRefused) {
  for (int workers : {1, 4}) {
    std::vector<int> order;
    std::string err;
    ASSERT_TRUE(sim::runInOrder(
        12, workers, slowFirst,
        [&](int k, const std::string&) {
          order.push_back(k);
          return k < 5;
        },
        &err))
        << err;
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5})) << workers << " workers";
  }
}

TEST(RunInOrder, AWorkerThatDiesIsAnErrorNamingItsJob) {
  std::vector<int> order;
  std::string err;
  const bool ok = sim::runInOrder(
      10, 3,
      [](int k) {
        if (k == 4) ::_exit(9);
        return std::to_string(k);
      },
      [&](int k, const std::string&) {
        order.push_back(k);
        return true;
      },
      &err);
  EXPECT_FALSE(ok);
  EXPECT_NE(err.find("job 4"), std::string::npos) << err;
  for (int k : order) EXPECT_LT(k, 4) << "a result past the lost one was taken";
}

}  // namespace
}  // namespace qq::test
