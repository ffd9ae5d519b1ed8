#include "app/scan_controller.h"

#include "app/banner.h"
#include "app/event_session.h"
#include "app/header.h"
#include "db/event_db.h"
#include "scan/scan_pane.h"

#include <QLineEdit>

ScanController::ScanController(EventSession* session, ScanPane* page, Header* header,
                               Banner* banner, QObject* parent)
    : QObject(parent), _session(session), _page(page), _header(header), _banner(banner) {}

void ScanController::accept_line(const QString& text) {
    const Outcome<ScanAccepted> accepted = _session->accept_scan(text, local_timestamp_now());
    if (!accepted.ok()) {
        // A change withdrawn at a limit is already shown in the banner.
        if (_session->withdrawn().isEmpty())
            _show_refusal(accepted.error());
        else
            _page->meta_box->setText(accepted.error());
        return;
    }
    // A crew accepted while the file cannot be written stays accepted in memory; the counter
    // counts it and the banner and the save indicator say that it is not on disk yet.
    _page->set_scanned_count(_session->scan_count());
    _header->show_counter(_session->scan_count());
    emit crew_accepted();
    const QString team = visible_text(accepted.value().team);
    if (accepted.value().saved)
        _banner->show_composed_line(BannerKind::accepted,
                                    [team] { return tr("TEAM %1 OK").arg(team); });
    else
        _banner->show_composed_line(BannerKind::refused,
                                    [team] { return tr("TEAM %1 NON SALVATO").arg(team); });
}

void ScanController::accept_shown_line(const QString& text) {
    _page->meta_box->setText(text);
    accept_line(text);
}

void ScanController::_show_refusal(const QString& message) {
    _page->meta_box->setText(message);
    _banner->show_line(BannerKind::refused, message);
}
