// One update of the public screen after a change of the event (the six columns rebuilt from the
// document, the status band, the rows in view painted at 1920 x 1080), beside its floor: the
// six columns computed and the same number of rows' texts painted into an image by a plain
// painter.
#include "app/main_window.h"
#include "app/ranking_controller.h"
#include "bench_event.h"
#include "ranking/public_screen.h"
#include "ranking/ranking.h"
#include "support/open_event.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_public_screen_update(benchmark::State& state) {
    auto w = std::make_unique<MainWindow>();
    if (!tq::test::open_event(*w, make_event(static_cast<int>(state.range(0)))))
        qFatal("the benchmark's event does not open");
    w->show();
    w->act_public_screen->setChecked(true);
    PublicScreen* screen = w->public_screen;
    screen->setWindowState(Qt::WindowNoState);
    screen->setGeometry(0, 0, 1920, 1080);
    QApplication::processEvents();
    // What every change of the event asks of RANKING and the public screen.
    RankingController* ranking = w->findChild<RankingController*>();
    for (auto _ : state) {
        ranking->event_changed();
        QApplication::processEvents(); // the update, then the paint it asks for
        screen->repaint();
    }
    int rows = 0;
    for (RankingBlockView* view : std::as_const(screen->views))
        rows += view->block().rows;
    state.counters["rows_shown"] = rows;
}
BENCHMARK(BM_public_screen_update)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The floor: the columns computed, and 6 x 17 rows of three texts painted.
void BM_public_screen_floor(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QFont font(QStringLiteral("Arial"), 24);
    for (auto _ : state) {
        const RankingSet columns = screen_ranking_columns(db);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        int x = 0;
        for (const auto& [id, column] : columns) {
            for (int row = 0; row < 17 && row < int(column.size()); ++row) {
                const QRect at(x, 150 + row * 51, 300, 51);
                painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, QString::number(row + 1));
                painter.drawText(at.adjusted(60, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 column[std::size_t(row)].team);
                painter.drawText(at, Qt::AlignRight | Qt::AlignVCenter,
                                 ranking_value_text(id, column[std::size_t(row)].value));
            }
            x += 310;
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_public_screen_floor)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, [](const QString&) { return 2; });
}
