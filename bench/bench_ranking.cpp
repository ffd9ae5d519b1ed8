// The six ranking columns (pure computation), their exported forms, and entering the RANKING tab
// (computation plus the lists drawn) for events of growing size, each beside a plain reference: six
// list views over plain models with a delegate that draws three texts. Runs on the offscreen
// platform with a private settings store.
//
// With `--process=station:N` or `--process=reference:N` the program instead shows N crews'
// rankings once (the station's window on its RANKING tab, or the reference lists), prints its
// peak and current memory and exits: the figures of one process against the other.
#include "app/main_window.h"
#include "bench_event.h"
#include "export/results.h"
#include "ranking/ranking.h"
#include "ranking/ranking_page.h"
#include "support/open_event.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

void BM_screen_columns(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(screen_ranking_columns(db));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_screen_columns)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

void BM_print_columns(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(print_ranking_columns(db));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_print_columns)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

// The exported forms of the results; each computes the six columns of BM_screen_columns (its
// floor) and writes them out.
template <class Form> void results_form(benchmark::State& state, Form form) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(form(db));
    state.SetComplexityN(state.range(0));
}
void BM_results_csv(benchmark::State& state) {
    results_form(state, results_csv);
}
void BM_results_json(benchmark::State& state) {
    results_form(state, results_json_text);
}
void BM_results_html(benchmark::State& state) {
    results_form(state, results_html);
}
BENCHMARK(BM_results_csv)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_results_json)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_results_html)->Arg(20)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

std::unique_ptr<MainWindow> shown_window(int crews) {
    auto w = std::make_unique<MainWindow>();
    if (!tq::test::open_event(*w, make_event(crews)))
        qFatal("the benchmark's event does not open");
    w->showMaximized();
    QApplication::processEvents();
    return w;
}

// Entering the tab for the first time in a new window. Timed up to the end of the resulting
// layout and paint.
void BM_enter_tab_fresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = shown_window(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_enter_tab_fresh)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Entering the tab with its lists empty after New, Open or SIM off.
void BM_enter_tab_first(benchmark::State& state) {
    const auto w = shown_window(static_cast<int>(state.range(0)));
    w->tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w->tabs->setCurrentIndex(TAB_SCAN);
        w->page_ranking->clear_all();
        QApplication::processEvents();
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_enter_tab_first)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Entering the tab again: the columns are rebuilt from the document over the last visit's.
void BM_enter_tab_again(benchmark::State& state) {
    const auto w = shown_window(static_cast<int>(state.range(0)));
    w->tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w->tabs->setCurrentIndex(TAB_SCAN);
        QApplication::processEvents();
        state.ResumeTiming();
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_enter_tab_again)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Leaving the RANKING tab for another and back to that other, with every column holding all
// crews: what any tab change costs while the rankings are shown.
void BM_tab_change_with_rankings(benchmark::State& state) {
    const auto w = shown_window(static_cast<int>(state.range(0)));
    w->tabs->setCurrentIndex(TAB_RANKING);
    QApplication::processEvents();
    int tab = TAB_SCAN;
    for (auto _ : state) {
        w->tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        tab = tab == TAB_SCAN ? TAB_TRIAL : TAB_SCAN;
    }
}
BENCHMARK(BM_tab_change_with_rankings)->Arg(5000)->Unit(benchmark::kMillisecond);

// The reference: a plain model of three prepared texts per row.
class PlainRows : public QAbstractTableModel {
public:
    void set(std::vector<std::array<QString, 3>> rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override {
        return static_cast<int>(_rows.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return _rows[static_cast<std::size_t>(index.row())]
                    [static_cast<std::size_t>(index.column())];
    }

private:
    std::vector<std::array<QString, 3>> _rows;
};

// The reference: a delegate that draws the three texts of a row at fixed places.
class PlainRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect.adjusted(16, 10, -16, -10);
        painter->save();
        painter->setFont(_position_font);
        painter->setPen(QColor(0xe6, 0xe6, 0xe6));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                          index.siblingAtColumn(0).data().toString());
        painter->setFont(_font);
        painter->setPen(QColor(0x1d, 0xb9, 0x54));
        painter->drawText(r.adjusted(64, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.siblingAtColumn(1).data().toString());
        painter->setPen(QColor(0xff, 0x3b, 0x30));
        painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                          index.siblingAtColumn(2).data().toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, QFontMetrics(_font).height() + 20};
    }

private:
    QFont _position_font{QStringLiteral("Arial Black"), 20, QFont::Black};
    QFont _font{QStringLiteral("Arial"), 24};
};

// The reference window: an empty tab and a tab of six lists, entered like the RANKING tab.
struct ReferenceWindow {
    QTabWidget tabs;
    std::vector<std::unique_ptr<PlainRows>> models;

    ReferenceWindow() {
        tabs.addTab(new QWidget, QStringLiteral("SCAN"));
        auto* page = new QWidget;
        auto* box = new QHBoxLayout(page);
        for (int i = 0; i < 6; ++i) {
            models.push_back(std::make_unique<PlainRows>());
            auto* list = new QListView;
            list->setUniformItemSizes(true);
            list->setItemDelegate(new PlainRowDelegate(list));
            list->setModel(models.back().get());
            box->addWidget(list);
        }
        tabs.addTab(page, QStringLiteral("RANKING"));
        tabs.showMaximized();
        QApplication::processEvents();
    }

    // What entering the tab does: the columns from the document, their texts, the lists drawn.
    void enter(const json& db) {
        const RankingSet set = screen_ranking_columns(db);
        for (std::size_t c = 0; c < set.size(); ++c) {
            std::vector<std::array<QString, 3>> rows;
            rows.reserve(set[c].second.size());
            int position = 0;
            for (const RankingRow& row : set[c].second)
                rows.push_back({QString::number(++position), row.team,
                                ranking_value_text(set[c].first, row.value)});
            models[c]->set(std::move(rows));
        }
        tabs.setCurrentIndex(1);
        QApplication::processEvents();
    }
};

void BM_reference_enter_first(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ReferenceWindow>();
        state.ResumeTiming();
        window->enter(db);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_reference_enter_first)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_reference_enter_again(benchmark::State& state) {
    const json db = make_event(static_cast<int>(state.range(0)));
    ReferenceWindow window;
    window.enter(db);
    for (auto _ : state) {
        state.PauseTiming();
        window.tabs.setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
        window.enter(db);
    }
}
BENCHMARK(BM_reference_enter_again)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Peak and current resident memory of this process, in MB, from the kernel's own account.
std::pair<double, double> resident_mb() {
    QFile status(QStringLiteral("/proc/self/status"));
    double peak = 0;
    double now = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                peak = parts[1].toDouble() / 1024.0;
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                now = parts[1].toDouble() / 1024.0;
        }
    }
    return {peak, now};
}

// One process's memory after showing the rankings of `crews` crews once.
int show_once(const QString& what, int crews) {
    if (what == QLatin1String("station")) {
        const auto w = shown_window(crews);
        w->tabs->setCurrentIndex(TAB_RANKING);
        QApplication::processEvents();
        const auto [peak, now] = resident_mb();
        std::printf("station %d crews: peak %.1f MB, resident %.1f MB\n", crews, peak, now);
    } else {
        ReferenceWindow window;
        window.enter(make_event(crews));
        const auto [peak, now] = resident_mb();
        std::printf("reference %d crews: peak %.1f MB, resident %.1f MB\n", crews, peak, now);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, [](const QString& what) {
        const QStringList parts = what.split(QLatin1Char(':'));
        return show_once(parts.value(0), parts.value(1, QStringLiteral("5000")).toInt());
    });
}
