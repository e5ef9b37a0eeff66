/*
 * Keeps one process-wide 64-bit Mersenne Twister, created on first use with a fixed seed so runs
 * repeat until seed or seedFromClock replaces it; next and between both draw from it.
 */
#include "platform/random.h"

#include "platform/clock.h"

#include <random>

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g(5489u);
    return g;
}

} // namespace

namespace random_source {

void seed(quint64 value) {
    generator().seed(value);
}

void seedFromClock() {
    seed(quint64(now().toMSecsSinceEpoch()));
}

double next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

qint32 between(qint32 low, qint32 high) {
    // Bounds given the wrong way round are swapped, so between(5, 1) draws from 1 to 5.
    if (high < low)
        std::swap(low, high);
    return std::uniform_int_distribution<qint32>(low, high)(generator());
}

} // namespace random_source
