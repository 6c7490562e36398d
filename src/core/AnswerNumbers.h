#pragma once
#include "core/Record.h"

#include <limits>
#include <optional>

// Numbers that come from the server (in an answer, or in a cache that keeps an answer's texts)
// are checked against their range before any arithmetic: a page of 2147483647 would overflow
// the slot arithmetic, and a count in the millions would run a loop or size a list for minutes.
struct AnswerNumbers {
    // Pages of any paged list: slot (page - 1) * page size + i stays far inside an int.
    static constexpr int MOST_PAGES = 100000;
    // The user's records: their numbers and their count, which the save sweep walks.
    static constexpr int MOST_RECORDS = 100000;
    // Counts that are shown and counted on (goods of a comment): one more is still an int.
    static constexpr int MOST_COUNT = std::numeric_limits<int>::max() - 1;
    // The seconds left for a move, counted down in milliseconds: a year is past any game.
    static constexpr int MOST_SECONDS_LEFT = 366 * 86400;

    // What a whole number outside [min, max] reads as: nothing, so that the caller drops the
    // answer or takes its default, or the nearer bound.
    enum class OutOfRange { Refuse, Clamp };

    // The whole number that `text` holds (blanks around it allowed), checked against
    // [min, max]. Empty, absent or not a whole number reads as nothing with either policy.
    static std::optional<int> bounded(const QString &text, int min, int max, OutOfRange out = OutOfRange::Refuse);
    // The same for the value under `key`; an absent key reads as nothing.
    static std::optional<int> bounded(const Record &r, const QString &key, int min, int max,
                                      OutOfRange out = OutOfRange::Refuse);
};
