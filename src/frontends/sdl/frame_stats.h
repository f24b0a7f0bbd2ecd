#pragma once
// Per-frame cost of the window loop (game logic, and the whole frame up to presenting),
// printed with --verbose so runs can be compared with a bare SDL program.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace mmsdl {

class FrameStats {
 public:
  void add(double logicMs, double frameMs) {
    if (logic_.size() < kMax) {
      logic_.push_back(logicMs);
      frame_.push_back(frameMs);
    }
  }
  void print(std::FILE* out) const {
    if (frame_.size() < 2) return;
    // The first frame rasterises the scene's pictures: reported apart from the steady frames.
    std::fprintf(out, "first frame: %.2f ms\n", frame_[0]);
    auto l = summary(logic_), f = summary(frame_);
    std::fprintf(out,
                 "frames: %zu; logic mean %.3f ms median %.3f p95 %.3f; "
                 "frame mean %.3f ms median %.3f p95 %.3f\n",
                 frame_.size() - 1, l.mean, l.median, l.p95, f.mean, f.median, f.p95);
  }

 private:
  static constexpr size_t kMax = 1 << 20;
  struct Summary {
    double mean, median, p95;
  };
  static Summary summary(const std::vector<double>& all) {
    std::vector<double> v(all.begin() + 1, all.end());
    double sum = 0;
    for (double x : v) sum += x;
    std::sort(v.begin(), v.end());
    return {sum / v.size(), v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
  }
  std::vector<double> logic_, frame_;
};

}  // namespace mmsdl
