/*
 * Remembers the first problem met while saving, for the whole process, until reset. Error numbers
 * go through fromErrno, and those it does not know become None, which report ignores.
 */
#include "engine/core/save_problem.h"

#include <atomic>
#include <cerrno>

namespace atelier::saving {
namespace {

std::atomic<Problem> earliest{Problem::None};

}  // namespace

Problem fromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return Problem::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return Problem::NotWritable;
        default:
            return Problem::None;
    }
}

void report(Problem problem) {
    if (problem == Problem::None) return;
    Problem none = Problem::None;
    // Stores only if the value is still None, in one atomic step, so of two threads reporting at
    // once one wins and the later report is dropped.
    earliest.compare_exchange_strong(none, problem);
}

Problem first() {
    return earliest;
}

const char* describe(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "none";
        case Problem::NotWritable:
            return "the data folder cannot be written";
        case Problem::Full:
            return "the disk is full";
    }
    return "?";
}

void reset() {
    earliest = Problem::None;
}

}  // namespace atelier::saving
