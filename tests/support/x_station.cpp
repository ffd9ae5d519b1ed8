#include "support/x_station.h"

#include "criteria/criteria.h"
#include "db/atomic_save.h"
#include "support/open_event.h"
#include "support/x_server.h"

#include <QDir>
#include <QSettings>
#include <QTabWidget>

namespace tq::test {

QString crew_line(int team) {
    return QStringLiteral("%1,091125,123816,124845,54,0,183,12,0,46,263").arg(team);
}

void keep_grab(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("TQ_GRABS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

XStation::XStation() {
    // The keys come at 3 ms each; the pace allowed between two of them is widened from
    // 30 ms so that a test machine busy with other work does not break a line in two.
    QSettings(QStringLiteral("TQ_Ranking"), QStringLiteral("App"))
        .setValue(QStringLiteral("scanner_gap_ms"), 150);
    w = std::make_unique<MainWindow>();
    json criteria = json::object();
    for (const char* key : {"accuracy", "cap", "speed", "regularity", "trial"})
        criteria[key] = {{"enabled", true}, {"weight", 1.0}};
    open_event(*w,
               new_event_document(QStringLiteral("Raduno"), criteria, QStringLiteral("091125"),
                                  TrialSetup{}, QStringLiteral("2025-11-09T08:00:00")),
               dir.filePath(QStringLiteral("raduno.tqr.json")));
    // The station starts where the operator starts: on CRITERIA.
    w->tabs->setCurrentIndex(TAB_CRITERIA);
    w->showMaximized();
    w->activateWindow();
}

bool XStation::type(const QString& text, int delay_ms) const {
    return x_server()->xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delay_ms), text});
}

bool XStation::key(const QString& keys) const {
    return x_server()->xdotool({QStringLiteral("key"), keys});
}

int XStation::stored() const {
    return int(w->session().document()->at("teams").size());
}

} // namespace tq::test
