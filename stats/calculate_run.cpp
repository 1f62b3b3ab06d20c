/*
 * Runs a Calculate click's two stages on the cell texts. CheckTable sizes the table and refuses
 * one that is too small or incomplete. StatisticsStage turns the texts into counts and computes
 * chi-square and its probability, the contingency and phi coefficients and, for a square table,
 * kappa. Both stages work on the globals nr, nc, data, row and col, and CheckTable resets them, so
 * StatisticsStage must run right after a passing CheckTable, as CalculateRun does.
 */
#include "stats/calculate_run.h"

#include <limits>
#include <stdexcept>

#include "framework/math.h"
#include "framework/text.h"
#include "stats/globals.h"
#include "stats/prob_module.h"

namespace stats {

namespace {

// A cell lets in at most four digits, so the window's totals stay small; but the stages take any
// text ("9e18" is a count), totals saturate at 2^63 - 1, and a product of two needs up to 126 bits.
__extension__ typedef __int128 Wide;

// Addition can overflow only when both operands share a sign, so the sign of b tells which limit
// the true sum passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

// The exact product, rounded to a double once.
double ProductToDouble(std::int64_t a, std::int64_t b) {
  // Each factor is below 2^63 in magnitude, so the product stays below 2^126 and fits the signed
  // 128-bit type exactly before the one rounding.
  return static_cast<double>(static_cast<Wide>(a) * static_cast<Wide>(b));
}

const char* const kSparseTail = "% of cells with expected frequency less than 5.";

}  // namespace

void Reset() {
  globals::nr = 0;
  globals::nc = 0;
  globals::row.fill(0);
  globals::col.fill(0);
  for (auto& r : globals::data) r.fill(0);
}

CheckResult CheckTable(const CellTexts& texts) {
  Reset();
  CheckResult result;

  // The highest filled index wins, so gaps do not stop the sizing. Texts in rows 1, 2 and 4 of
  // column 1 give nr = 4, and the empty row 3 then fails the completeness check below.
  for (int i = 1; i <= 10; ++i) {
    if (fw::Len(texts[i][1]) > 0) globals::nr = i;
    if (fw::Len(texts[1][i]) > 0) globals::nc = i;
  }
  const std::int64_t nr = globals::nr;
  const std::int64_t nc = globals::nc;

  if (nr < 2 || nc < 2) {
    result.endedAt = CheckEnd::Size;
    result.message = "There must be at least a 2 x 2 table.";
    result.focusFirstCell = true;
    return result;
  }

  std::int64_t filled = 0;
  std::int64_t missingRow = 0;
  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) {
      if (fw::Len(texts[i][j]) > 0) {
        ++filled;
      } else {
        // The scan is row-major and overwrites, so the message names the highest row that has an
        // empty cell.
        missingRow = i;
      }
    }
  }
  if (filled != nr * nc) {
    result.endedAt = CheckEnd::Missing;
    result.message = "Missing data in row " + fw::Str(missingRow) + ". Results will be inaccurate.";
    return result;
  }

  result.endedAt = CheckEnd::Passed;
  for (int r = static_cast<int>(nr) + 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) result.hide.push_back({r, c});
  }
  for (int c = static_cast<int>(nc) + 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) result.hide.push_back({r, c});
  }
  return result;
}

Statistics StatisticsStage(const CellTexts& texts) {
  const std::int64_t nr = globals::nr;
  const std::int64_t nc = globals::nc;
  if (nr < 2 || nr > 10 || nc < 2 || nc > 10) {
    throw std::logic_error("StatisticsStage needs a table that passed CheckTable");
  }
  auto& data = globals::data;
  auto& row = globals::row;
  auto& col = globals::col;
  Statistics s;
  auto& E = s.expected;

  std::int64_t N = 0;
  double chi = 0.0;

  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) {
      const double v = fw::Val(texts[i][j]);
      data[i][j] = fw::ToInt64(v);
      N = SaturatingAdd(data[i][j], N);
    }
  }
  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) row[i] = SaturatingAdd(row[i], data[i][j]);
  }
  for (std::int64_t j = 1; j <= nc; ++j) {
    for (std::int64_t i = 1; i <= nr; ++i) col[j] = SaturatingAdd(col[j], data[i][j]);
  }

  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) {
      // Expected count = row total x column total / N. For 10 20 / 30 40, E11 = 30 x 40 / 100 =
      // 12. A table of all zeros gives 0 / 0, which is NaN, and it runs on through the later
      // steps.
      E[i][j] = ProductToDouble(row[i], col[j]) / static_cast<double>(N);
    }
  }

  std::int64_t k = 0;
  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) {
      if (E[i][j] < 5.0) ++k;  // strict, and false for NaN
    }
  }
  // For example, 3 sparse cells of 9 give 33.3..., which the "###" format shows as 33.
  const double share = (static_cast<double>(k) / static_cast<double>(nr * nc)) * 100.0;
  if (k > 0) {
    const std::string shareText = fw::Format(share, "###");
    // A 2 x 2 table with any sparse cell always gets the warning; a larger one gets it only above
    // 80%.
    if ((nr == 2 && nc == 2) || share > 80.0) {
      s.sparseMessage = "Warning: Invalid results. " + shareText + kSparseTail;
    } else {
      s.sparseMessage = "Caution: " + shareText + kSparseTail;
    }
  }

  for (std::int64_t i = 1; i <= nr; ++i) {
    for (std::int64_t j = 1; j <= nc; ++j) {
      double t = fw::Pow(fw::Abs(static_cast<double>(data[i][j]) - E[i][j]), 2.0);
      t = t / E[i][j];
      s.terms[i][j] = t;
      chi = t + chi;
    }
  }

  const double cc = fw::Sqrt(chi / (static_cast<double>(N) + chi));
  const std::int64_t df = (nr - 1) * (nc - 1);
  const std::int64_t q = nr < nc ? nr : nc;
  // q is the smaller dimension. For the 3 x 3 diagonal table (chi 45, N 90), phi = sqrt(45 / (2 x
  // 90)) = .500 and cc = sqrt(45 / 135) = .577.
  const double phi = fw::Sqrt(chi / ProductToDouble(q - 1, N));
  const double p = ProbModule::x2prob(chi, static_cast<double>(df));

  s.ctext = "Chi-square = " + fw::Format(chi, "####.000") + "  (df = " + fw::Str(df) +
            ", p = " + fw::Format(p, ".0000") + ")";
  s.cctext = "Contingency coefficient = " + fw::Format(cc, "-.000");
  s.ptext = "Phi coefficient = " + fw::Format(phi, ".000");

  if (nr == nc) {
    std::int64_t diag = 0;
    for (std::int64_t i = 1; i <= nc; ++i) diag = SaturatingAdd(diag, data[i][i]);
    // For 10 20 / 30 40: po = 50 / 100 = .5, pe = (30 x 40 + 70 x 60) / 10000 = .54, so kappa =
    // -.04 / .46 = -.087.
    const double po = static_cast<double>(diag) / static_cast<double>(N);
    double pe = 0.0;
    for (std::int64_t i = 1; i <= nc; ++i) {
      pe = ProductToDouble(row[i], col[i]) / ProductToDouble(N, N) + pe;
    }
    const double kappa = (po - pe) / (1.0 - pe);
    s.kappa = kappa;
    s.ktext = "Kappa = " + fw::Format(kappa, "-.000");
  }

  s.N = N;
  s.k = k;
  s.df = df;
  s.share = share;
  s.chi = chi;
  s.p = p;
  s.cc = cc;
  s.phi = phi;
  return s;
}

RunResult CalculateRun(const CellTexts& texts) {
  RunResult run;
  run.check = CheckTable(texts);
  // A refused table leaves statistics empty, and the globals stay as CheckTable left them.
  if (run.check.endedAt == CheckEnd::Passed) run.statistics = StatisticsStage(texts);
  return run;
}

}  // namespace stats
