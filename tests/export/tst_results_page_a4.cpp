// The results page printed on A4 by a real browser (headless Chromium) and read back with
// pdftotext: no column leaves the page, whatever the crews and a long team text.

#include "db/event_file.h"
#include "export/results.h"
#include "support/test_env.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <unistd.h>

namespace {

// 40 characters without a blank: wider than the team column of a table on paper, and no
// place to wrap it.
const QString long_team = QStringLiteral("Esploratori_Valle_Orso_4x4_Nord_Est_2025");
// What is left of it on paper, elided or not.
const QString long_team_start = long_team.left(8);

// `count` crews with values apart, numbered from 1001, one of them named `long_team`.
json event_of(int count) {
    const Outcome<json> read =
        read_event_file(tq::test::data_path(QStringLiteral("ranking_worked_example.tqr.json")));
    json doc = read.ok() ? read.value() : json();
    const json crew = doc["teams"]["12"];
    json teams = json::object();
    for (int i = 0; i < count; ++i) {
        json c = crew;
        c["meta"]["punti_T"] = 7 * i;
        c["meta"]["P_CAP"] = i % 50;
        const std::string team = i == 0 ? long_team.toStdString() : std::to_string(1001 + i);
        teams[team] = c;
    }
    doc["teams"] = teams;
    return doc;
}

QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Chromium's own print to PDF, in a fresh profile that nothing else uses.
bool print_to_pdf(const QString& html, const QString& pdf, const QString& profile) {
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--no-pdf-header-footer"),
                     QStringLiteral("--user-data-dir=") + profile,
                     QStringLiteral("--print-to-pdf=") + pdf};
    if (geteuid() == 0)
        args << QStringLiteral("--no-sandbox"); // the sandbox refuses to start as root
    args << QUrl::fromLocalFile(html).toString();
    run(QStringLiteral("chromium"), args);
    return QFileInfo(pdf).size() > 0;
}

int pdf_pages(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto m = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString page_text(const QString& pdf, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

QStringList words(const QString& text) {
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return text.split(blank, Qt::SkipEmptyParts);
}

// The table cells of the page, one list per row: position, team, value.
QList<QStringList> table_rows(const QByteArray& html, QStringList* titles) {
    QList<QStringList> rows;
    QXmlStreamReader xml(html);
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            cells.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("td"))
            cells << xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("caption"))
            *titles << xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("tr") && !cells.isEmpty())
            rows << cells;
    }
    return rows;
}

} // namespace

class tst_results_page_a4 : public QObject {
    Q_OBJECT
private slots:
    void long_team_is_elided_whole_in_its_title();
    void every_column_on_every_page_data();
    void every_column_on_every_page();
};

void tst_results_page_a4::long_team_is_elided_whole_in_its_title() {
    const QByteArray html = results_html(event_of(3));
    const QString cell = QStringLiteral("<td class=\"team\" title=\"") + long_team +
                         QStringLiteral("\">") + long_team + QStringLiteral("</td>");
    QCOMPARE(QString::fromUtf8(html).count(cell), 6);
    QVERIFY(html.contains("table-layout: fixed"));
    QVERIFY(html.contains("text-overflow: ellipsis"));
    QVERIFY(!html.contains("table { border-collapse: collapse; width: 100%; table-layout: fixed; "
                           "font-size: 11pt; break-inside: avoid"));
}

void tst_results_page_a4::every_column_on_every_page_data() {
    QTest::addColumn<int>("crews");
    QTest::newRow("20 crews") << 20;
    QTest::newRow("119 crews") << 119;
    QTest::newRow("500 crews") << 500;
}

// Every cell of every table is found on the pages (the long team by its first word, the rest
// elided), every page with rows has its tables' headings, and page 1 carries the start of
// the first table.
void tst_results_page_a4::every_column_on_every_page() {
    TQ_REQUIRE_PROGRAMS(QStringLiteral("chromium"), QStringLiteral("pdftotext"),
                        QStringLiteral("pdfinfo"));
    QFETCH(int, crews);
    QTemporaryDir work;
    const QString html = work.filePath(QStringLiteral("results.html"));
    const QString pdf = work.filePath(QStringLiteral("results.pdf"));
    const QByteArray page = results_html(event_of(crews));
    {
        QFile file(html);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page);
    }
    QVERIFY(print_to_pdf(html, pdf, work.filePath(QStringLiteral("profile"))));
    const int pages = pdf_pages(pdf);
    QVERIFY(pages >= 1);

    QHash<QString, int> printed;
    int long_team_printed = 0;
    QList<QStringList> texts;
    for (int p = 1; p <= pages; ++p) {
        const QString text = page_text(pdf, p);
        texts << words(text);
        for (const QString& w : texts.last()) {
            ++printed[w];
            long_team_printed += w.startsWith(long_team_start);
        }
        // A page holding rows holds a heading above them.
        if (p > 1 && texts.last().size() > 20)
            QVERIFY2(texts.last().contains(QStringLiteral("Pos.")) &&
                         texts.last().contains(QStringLiteral("Team")),
                     qPrintable(QStringLiteral("page %1 without a heading").arg(p)));
    }

    QStringList titles;
    const QList<QStringList> rows = table_rows(page, &titles);
    QCOMPARE(titles,
             (QStringList{"FinalScore", "Accuracy", "CAP", "Speed", "Regularity", "Trial"}));
    QCOMPARE(rows.size(), 6 * crews);
    QHash<QString, int> expected;
    for (const QStringList& row : rows) {
        QCOMPARE(row.size(), 3);
        ++expected[row[0]];
        if (row[1] != long_team)
            ++expected[row[1]];
        ++expected[row[2]];
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(printed.value(it.key()) >= it.value(),
                 qPrintable(QStringLiteral("%1: %2 printed, %3 in the tables")
                                .arg(it.key())
                                .arg(printed.value(it.key()))
                                .arg(it.value())));
    QCOMPARE(long_team_printed, 6);
    for (const QString& title : titles)
        QVERIFY2(printed.value(title) >= 2, qPrintable(title)); // caption and heading

    // Page 1: the first table's heading and its first row.
    const QStringList& first = texts.first();
    QVERIFY(first.contains(QStringLiteral("FinalScore")));
    QVERIFY(first.contains(QStringLiteral("Pos.")));
    QVERIFY(std::any_of(first.cbegin(), first.cend(),
                        [](const QString& w) { return w.startsWith(long_team_start); }));
}

TQ_TEST_CORE_MAIN(tst_results_page_a4)
#include "tst_results_page_a4.moc"
