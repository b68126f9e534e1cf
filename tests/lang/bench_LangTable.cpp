#include "resources/LangTable.h"

#include <benchmark/benchmark.h>

#include <QHash>

// One relabelling of the main window asks for about 270 texts; here every key
// of the table is looked up once, by the first-match scan the program uses,
// against a hashed index over the same table as the reference.
static void BM_LookupEveryKeyByScan(benchmark::State& state)
{
    LangTable table;
    table.LoadResources();
    const QStringList keys = table.Keys(QStringLiteral("ChineseGB"));
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(table.GetLangText(key));
    state.counters["keys"] = double(keys.size());
}
BENCHMARK(BM_LookupEveryKeyByScan)->Unit(benchmark::kMicrosecond);

static void BM_LookupEveryKeyByHash(benchmark::State& state)
{
    LangTable table;
    table.LoadResources();
    const QStringList keys = table.Keys(QStringLiteral("ChineseGB"));
    QHash<QString, QString> index;
    for (const QString& key : keys)
        if (!index.contains(key))
            index.insert(key, table.GetLangText(key));
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(index.value(key.toUpper()));
}
BENCHMARK(BM_LookupEveryKeyByHash)->Unit(benchmark::kMicrosecond);

static void BM_WideToAnsiPresetName(benchmark::State& state)
{
    const QString name = QStringLiteral("中文歌曲");
    for (auto _ : state)
        benchmark::DoNotOptimize(LangTable::WideToAnsiField(name, 7, ' '));
}
BENCHMARK(BM_WideToAnsiPresetName);

BENCHMARK_MAIN();
