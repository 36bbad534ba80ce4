// Timing and reporting for benchmark programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

template <class Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// A note says what the reader of the figure must know to weigh it.
inline void Report(const char* name, double ours, double peer, const char* note = nullptr) {
  std::printf("%s ours=%.4f peer=%.4f ratio=%.2f", name, ours, peer, ours / peer);
  if (note) std::printf("  (%s)", note);
  std::printf("\n");
  std::fflush(stdout);
}

// Runs each once untimed, so that neither alone pays for cold caches, first page faults and lazy
// set-up; then times them in turn, each going first in every other round, so that a busy machine
// or what one leaves in the cache weighs on both alike, and reports their medians. A scaling
// benchmark gives a tenth of the work as `peer`, and 10 as `peer_factor`.
template <class Ours, class Peer>
void Compare(const char* name, Ours ours, Peer peer, int rounds = 7, double peer_factor = 1,
             const char* note = nullptr) {
  ours();
  peer();
  std::vector<double> our_times;
  std::vector<double> peer_times;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      our_times.push_back(Seconds(ours));
      peer_times.push_back(Seconds(peer) * peer_factor);
    } else {
      peer_times.push_back(Seconds(peer) * peer_factor);
      our_times.push_back(Seconds(ours));
    }
  }
  Report(name, Median(our_times), Median(peer_times), note);
}

// A time means nothing when the output is wrong.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "wrong result: %s\n", what);
  std::exit(EXIT_FAILURE);
}

}  // namespace bench
