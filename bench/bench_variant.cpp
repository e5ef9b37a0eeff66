/*
 * Measures two text conversions: reading a 32-bit integer from space-padded text through Variant,
 * and summing cp1252::code over a string of accented letters, dashes, curly quotes and the euro
 * sign.
 */
#include "platform/cp1252.h"
#include "platform/variant.h"

#include <benchmark/benchmark.h>

static void BM_TextToInt32(benchmark::State& state) {
    const Variant v(QStringLiteral(" 15001 "));
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toInt32());
}
BENCHMARK(BM_TextToInt32);

static void BM_Cp1252Code(benchmark::State& state) {
    const QString text = QString::fromUtf8("Grüße, café – “quoted” €100");
    for (auto _ : state) {
        int sum = 0;
        for (QChar c : text)
            sum += cp1252::code(c);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Cp1252Code);

BENCHMARK_MAIN();
