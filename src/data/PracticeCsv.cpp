/*
 * Builds the whole text in one string: a row per stored fact, then a second table with a row per
 * day, each under its own header.
 */
#include "data/PracticeCsv.h"

#include "data/PracticeText.h"
#include "platform/time/CivilDate.h"

namespace td {

std::string PracticeCsv(const PracticeRecord& record) {
  std::string out = "a,b,asked,right,wrong,timedOut,bestSeconds,medianSeconds,state,lastAnswers\n";
  for (const auto& [key, f] : record.Facts()) {
    std::string last;
    // The answers share one cell, parted by spaces, so a fact's row has ten columns however long
    // its history is.
    for (const PracticeAnswer& r : f.recent) {
      if (!last.empty()) last += ' ';
      last += r.outcome == PracticeOutcome::Right ? "right " + SecondsText(r.ms / 1000.0)
              : r.outcome == PracticeOutcome::Wrong ? std::string("wrong")
                                                    : std::string("timeout");
    }
    // A missing time leaves its cell empty but keeps the comma, so the later columns stay put.
    out += std::to_string(f.a) + ',' + std::to_string(f.b) + ',' + std::to_string(f.asked) + ',' +
           std::to_string(f.right) + ',' + std::to_string(f.wrong) + ',' + std::to_string(f.timedOut) + ',' +
           (f.BestSeconds() ? SecondsText(*f.BestSeconds()) : "") + ',' +
           (f.MedianSeconds() ? SecondsText(*f.MedianSeconds()) : "") + ',' + FactStateName(f.State()) + ',' + last +
           '\n';
  }
  out += "\ndate,answered,right\n";
  for (const PracticeDay& d : record.Days())
    out += IsoDate(d.day) + ',' + std::to_string(d.answered) + ',' + std::to_string(d.right) + '\n';
  return out;
}

}  // namespace td
