// Start-up cost of the help windows: every project window is created once
// when the program starts, so creating the seven document viewers and the
// diagram is measured against a bare dialog with one label. Pictures are
// drawn on first sight, so rendering a whole document is measured apart.

#include "dialogs/FBlock.h"
#include "dialogs/FIrCodeDoc.h"
#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"
#include "dialogs/FRs232CodeDoc.h"
#include "dialogs/FRs232CodeDocEnglish.h"
#include "dialogs/FWorkingStatusDoc.h"
#include "dialogs/FWorkingStatusDocEnglish.h"
#include "dialogs/Rs232CodeFigures.h"
#include "resources/LangTable.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

LangTable& Tables()
{
    static LangTable tables = [] {
        LangTable t;
        t.LoadResources();
        return t;
    }();
    return tables;
}

LangTextFunction Texts()
{
    return [](const QString& key) { return Tables().GetLangText(key); };
}

void BareDialog(benchmark::State& state)
{
    for (auto _ : state) {
        QDialog dialog;
        auto* label = new QLabel(QStringLiteral("<h2>Help</h2><p>text</p>"), &dialog);
        benchmark::DoNotOptimize(label->sizeHint());
    }
}
BENCHMARK(BareDialog)->Unit(benchmark::kMicrosecond);

void CreateAllHelpWindows(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> windows[] = {
            std::make_unique<TfmBlock>(Texts()),
            std::make_unique<TfmIrCode>(Texts()),
            std::make_unique<TfmRs232CodeEnglish>(Texts()),
            std::make_unique<TfmLinkEnglish>(Texts()),
            std::make_unique<TfmLink>(Texts()),
            std::make_unique<TfmRs232Code>(Texts()),
            std::make_unique<TfmWorkingStatusEnglish>(Texts()),
            std::make_unique<TfmWorkingStatus>(Texts()),
        };
        benchmark::DoNotOptimize(windows);
    }
}
BENCHMARK(CreateAllHelpWindows)->Unit(benchmark::kMillisecond);

void RenderSerialCodePictures(benchmark::State& state)
{
    const std::vector<DocSheet> sheets = Rs232CodeFigures::Sheets(DocLanguage::Chinese);
    for (auto _ : state) {
        for (const DocSheet& sheet : sheets) {
            DocPicture picture(sheet.Figure());
            benchmark::DoNotOptimize(picture.Render(1.0));
        }
    }
}
BENCHMARK(RenderSerialCodePictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
