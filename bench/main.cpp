/*
 * Runs the benchmarks chosen on the command line, with a RatioReporter collecting their results,
 * then asks that reporter for a ratio between named pairs of benchmarks, each pair with its own
 * limit. An argument the library does not recognize ends the run with status 1 before any
 * benchmark runs.
 */
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The ratios are asked for only after the run, so both named results have reached the
    // reporter.
    reporter.printRatio("BM_ReadNative9999", "BM_DecodeNative9999", 3);
    reporter.printRatio("BM_ReadFiveChoice32767", "BM_DecodeFiveChoice32767", 3);
    reporter.printRatio("BM_ScoresRoundTrip9999", "BM_RawIO9999", 3);
    reporter.printRatio("BM_RecountSettings9999", "BM_RecountSettings100", 1.2);
    reporter.printRatio("BM_FillAllQuestionsList9999", "BM_FormatRows9999", 3);
    reporter.printRatio("BM_DrawMarkupCard", "BM_DrawPlainCard", 2);
    reporter.printRatio("BM_SaveAfterVerdict9999x50", "BM_RawSaveWhole9999x50", 1.3);
    reporter.printRatio("BM_DrawHostileMarkup", "BM_DrawPlainLong", 3);
    reporter.printRatio("BM_AnswerCycle9999", "BM_AnswerCycle100", 1.2);
    reporter.printRatio("BM_ImportTsv9999", "BM_ReadNative9999", 2);
    reporter.printRatio("BM_ChartModel9999", "BM_RecountSettings9999", 3);
    return 0;
}
