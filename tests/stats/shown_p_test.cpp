// The p that the chi-square line shows, to four decimals, against the exact upper tail of the
// run's own statistic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "exact_tail.h"
#include "framework/text.h"
#include "stats/calculate_run.h"
#include "table_fixture.h"

namespace {

using stats_test::Cells;
using stats_test::ExactUpperTail;
using stats_test::Rows;

// x2prob's largest absolute error, as prob_module.h states it.
constexpr long double kStatedError = 2.2e-14L;

// The text between "p = " and the closing parenthesis of the chi-square line.
std::string ShownP(const std::string& ctext) {
  const std::size_t from = ctext.find("p = ");
  const std::size_t to = ctext.rfind(')');
  if (from == std::string::npos || to == std::string::npos || to < from) return "?";
  return ctext.substr(from + 4, to - from - 4);
}

stats::Statistics StatisticsOf(const stats::CellTexts& texts) {
  const stats::RunResult run = stats::CalculateRun(texts);
  if (!run.statistics) throw std::runtime_error("the table did not pass the checks");
  return *run.statistics;
}

// 2 x 2 tables whose tail lies just below a rounding boundary: a p a few millionths, or a few
// hundred-billionths, too high showed the next digit up.
TEST(ShownP, TailsJustBelowARoundingBoundary) {
  const struct {
    Rows table;
    const char* shown;
  } cases[] = {
      {{{"0", "10"}, {"24", "9"}}, ".0000"},      // 4.97e-5
      {{{"0", "17"}, {"32", "34"}}, ".0002"},     // 2.497e-4
      {{{"0", "15"}, {"37", "32"}}, ".0001"},     // 1.497e-4
      {{{"0", "16"}, {"25", "33"}}, ".0012"},     // 1.2498e-3
      {{{"41", "44"}, {"54", "53"}}, ".7586"},    // 0.75864999998826
      {{{"66", "82"}, {"100", "90"}}, ".1425"},   // 0.14254999996532
      {{{"32", "78"}, {"150", "292"}}, ".3333"},  // 0.33334999997300
  };
  for (const auto& c : cases) {
    const stats::Statistics s = StatisticsOf(Cells(c.table));
    EXPECT_EQ(ShownP(s.ctext), c.shown) << s.ctext;
  }
}

// Seeded random tables, 2 x 2 to 5 x 5 with counts 0 to 60: the shown p is the exact tail
// rounded to four decimals (0.9999 at most), unless the tail lies within x2prob's stated error
// (prob_module.h) of a boundary between two shown values. A table with an empty row or column
// shows NaN.
TEST(ShownP, RandomTablesShowTheExactTailRounded) {
  std::mt19937 random(20240516);
  int compared = 0, nearABoundary = 0, empty = 0;
  for (int n = 0; n < 5000; ++n) {
    const int rows = 2 + static_cast<int>(random() % 4), cols = 2 + static_cast<int>(random() % 4);
    Rows table(rows, std::vector<std::string>(cols));
    for (auto& row : table) {
      for (auto& cell : row) cell = std::to_string(random() % 61);
    }
    const stats::Statistics s = StatisticsOf(Cells(table));
    if (std::isnan(s.chi)) {
      ++empty;
      EXPECT_EQ(ShownP(s.ctext), "NaN") << s.ctext;
      continue;
    }
    long double exact = ExactUpperTail(s.chi, static_cast<int>(s.df));
    if (exact > 0.9999L) exact = 0.9999L;
    const long double tenThousandths = exact * 10000;
    if (std::fabs(tenThousandths - std::floor(tenThousandths) - 0.5L) < kStatedError * 10000) {
      ++nearABoundary;
      continue;
    }
    ++compared;
    ASSERT_EQ(ShownP(s.ctext), fw::Format(static_cast<double>(exact), ".0000"))
        << "table " << n << ": " << s.ctext << ", exact tail " << static_cast<double>(exact);
  }
  EXPECT_GT(compared, 4500);
  EXPECT_LT(nearABoundary, 5);
  EXPECT_GT(empty, 0);
}

// Every 2 x 2 table with counts 0 to 100 whose exact tail lies within 3e-10 of a boundary
// between two shown values: in each arrangement of its counts it shows that tail rounded. The
// exact tail is of the exact statistic, N (ad - bc)^2 / (r1 r2 c1 c2), a ratio of whole numbers.
// Swapping the rows, swapping the columns or transposing keeps the statistic, so the sweep visits
// one table of each set of arrangements (its largest count top left, b >= c) and a double tail,
// erfc, picks out those near a boundary; each of its arrangements then goes through the run.
TEST(ShownP, EveryTwoByTwoTableToACountOf100ShowsItsTailRoundedNearABoundary) {
  constexpr long double kBand = 3e-10L;
  int sets = 0, tables = 0;
  for (int a = 0; a <= 100; ++a) {
    for (int b = 0; b <= a; ++b) {
      for (int c = 0; c <= b; ++c) {
        for (int d = 0; d <= a; ++d) {
          const std::int64_t r1 = a + b, r2 = c + d, c1 = a + c, c2 = b + d;
          if (r1 == 0 || r2 == 0 || c1 == 0 || c2 == 0) continue;  // NaN
          const std::int64_t cross = std::int64_t{a} * d - std::int64_t{b} * c;
          const std::int64_t num = (r1 + r2) * cross * cross, den = r1 * r2 * c1 * c2;
          const double rough =
              std::erfc(std::sqrt(0.5 * static_cast<double>(num) / static_cast<double>(den))) *
              10000;
          if (rough > 9999.0 || std::fabs(rough - std::floor(rough) - 0.5) >
                                    static_cast<double>(kBand) * 10000 + 1e-8)
            continue;
          const long double tenThousandths =
              ExactUpperTail(static_cast<long double>(num) / static_cast<long double>(den), 1) *
              10000;
          if (std::fabs(tenThousandths - std::floor(tenThousandths) - 0.5L) > kBand * 10000)
            continue;
          ++sets;
          char shown[8];
          std::snprintf(shown, sizeof shown, ".%04d",
                        static_cast<int>(std::floor(tenThousandths + 0.5L)));
          std::set<std::array<int, 4>> arrangements;
          for (const auto& [p, q, r, s] : {std::array{a, b, c, d}, std::array{a, c, b, d}}) {
            arrangements.insert({p, q, r, s});
            arrangements.insert({r, s, p, q});  // rows swapped
            arrangements.insert({q, p, s, r});  // columns swapped
            arrangements.insert({s, r, q, p});  // both
          }
          for (const auto& [p, q, r, s] : arrangements) {
            ++tables;
            const Rows table = {{std::to_string(p), std::to_string(q)},
                                {std::to_string(r), std::to_string(s)}};
            const stats::Statistics result = StatisticsOf(Cells(table));
            EXPECT_EQ(ShownP(result.ctext), shown)
                << p << ", " << q << " / " << r << ", " << s << ": exact tail "
                << static_cast<double>(tenThousandths / 10000);
          }
        }
      }
    }
  }
  // What the sweep found when it was written, the 41, 44 / 54, 53 set among them; a sweep of all
  // 104,060,401 tables, without the symmetry, finds the same 368.
  EXPECT_EQ(sets, 47);
  EXPECT_EQ(tables, 368);
}

}  // namespace
