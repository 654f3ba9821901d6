// Every layout of the stock report laid out with the largest figures a
// plant can have (7-digit counts, 10-digit weights, dates with time) and
// long texts: on every page no text leaves its box or the page, no two
// texts overlap or touch, and every figure prints whole.

#include <QtTest>

#include <memory>
#include <vector>

#include <QDir>

#include "report/bandhandlers.h"
#include "reportengine/datapipeline.h"
#include "reportengine/engine.h"
#include "reportengine/layoutloader.h"
#include "reportengine/textmeasure.h"

using namespace reportengine;

namespace {

// The directory the build passes in as REPORT_LAYOUTS; widestFigures_data takes every *.xml file
// in it as a test row.
const QString layouts = QStringLiteral(REPORT_LAYOUTS);
// The ellipsis character U+2026; pageInk reports any printed text that contains it and has no
// letter as a cut figure.
const QChar ellipsis(0x2026);

// Rows holding the widest value of each field, by the field's name; ids
// and texts change after the second row, so that every group breaks once.
class WidestRows : public DataPipeline {
public:
    // eof turns true after `rows` rows; fillLikeARun asks for 3 rows for the main pipeline and 6
    // for each subreport.
    explicit WidestRows(int rows) : m_rows(rows) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows; }
    // Names get an index when first asked for, in that order, and the same name always gets the
    // same index: asking for "PESO_X", then "DATA_Y", then "PESO_X" again gives 0, 1, 0.
    int fieldIndex(const QString& name) const override
    {
        if (!m_fields.contains(name))
            m_fields.append(name);
        return static_cast<int>(m_fields.indexOf(name));
    }
    // `index` must come from fieldIndex, or at() reads past the list. `part` is 0 on rows 0 and 1
    // and 1 from row 2 on, so ids go from 999990 to 999991 and texts from "A" to "B" between the
    // second and third rows.
    QVariant value(int index) const override
    {
        const QString& f = m_fields.at(index);
        const int part = m_row < 2 ? 0 : 1;
        // The exact day fields are tested before the count prefixes because "QTDE_DIAS" also
        // starts with "QTDE" and would otherwise get 3333333.
        if (f == QLatin1String("QTDE_DIAS") || f == QLatin1String("DIAS_VALIDADE"))
            return 9999;
        // Three rows of 3,333,333 boxes sum up to 9,999,999.
        for (const char* count : {"CAIXAS", "QTDE", "QUANTIDADE", "QTD_PC"})
            if (f.startsWith(QLatin1String(count)))
                return 3333333;
        // Three rows of 3,333,333,333.333 kg sum to 9,999,999,999.999, the grand total
        // widestFigures looks for.
        if (f.startsWith(QLatin1String("PESO")))
            return 3333333333.333;
        if (f == QLatin1String("MEDIA"))
            return 99999.99;
        // The chamber-and-address totals the query computes: the whole
        // stock of the largest plant.
        if (f.startsWith(QLatin1String("TOTAL_"))) {
            // "TOTAL_PESO..." does not start with "PESO", so totals reach this branch rather than
            // the weight one above.
            if (f.contains(QLatin1String("PESO")))
                return 9999999999.999;
            if (f.contains(QLatin1String("MEDIA")))
                return 99999.99;
            return 9999999;
        }
        if (f.startsWith(QLatin1String("DATA_")))
            return QDateTime(QDate(2026, 5, 1), QTime(10, 56, 20));
        // Six-digit ids that change once, at row 2, so that every group breaks.
        for (const char* id : {"ID_", "SEQUENCIAL_", "CODIGO_", "N_CODIGO_"})
            if (f.startsWith(QLatin1String(id)))
                return 999990 + part;
        if (f == QLatin1String("NUMERO_CAIXA"))
            return QStringLiteral("12345678901234");
        // Any other field is a long text holding its own name, ending in "A" or "B" by `part`.
        return QStringLiteral("%1 %2 de uma planta grande, longo o bastante para passar de qualquer coluna")
            .arg(f, part ? QStringLiteral("B") : QStringLiteral("A"));
    }
    QMetaType::Type fieldType(int) const override { return QMetaType::UnknownType; }

private:
    int m_rows;
    int m_row = 0;
    // mutable because the const fieldIndex adds names to the list.
    mutable QStringList m_fields;
};

// Visits the components of the fixed bands in this order, then each group's header and footer, and
// goes into every subreport with the same visitor.
template <typename Visit>
void forEachComponent(Report& report, Visit visit)
{
    std::vector<Band*> bands;
    for (BandType type : {BandType::Title, BandType::Header, BandType::ColumnHeader, BandType::Detail,
                          BandType::ColumnFooter, BandType::Footer, BandType::Summary})
        if (Band* band = report.band(type))
            bands.push_back(band);
    for (const auto& group : report.groups()) {
        bands.push_back(&group->header());
        bands.push_back(&group->footer());
    }
    for (Band* band : bands)
        for (const auto& c : band->components()) {
            visit(*c);
            if (c->subReport())
                forEachComponent(*c->subReport(), visit);
        }
}

// The header as a run fills it, with the longest texts: every filter set,
// the label lists shown.
void fillLikeARun(Report& report, std::vector<std::unique_ptr<WidestRows>>& pipes)
{
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    forEachComponent(report, [&](Component& c) {
        // A label may match more than one rule here, in which case each matching change is applied
        // in turn.
        if (c.kind() == ComponentKind::Label && c.text().startsWith(QLatin1String("<Tod")))
            c.setText(QStringLiteral("123456 - Contrato de exportação com nome comprido demais para a sua caixa"));
        // Labels above 10 points get the " (Analítico)" suffix a run adds to the title.
        if (c.kind() == ComponentKind::Label && c.font().size > 10)
            c.setText(c.text() + QStringLiteral(" (Analítico)"));
        if (c.kind() == ComponentKind::Memo)
            c.setText(QStringLiteral("1234 - Serviço de Inspeção Federal com nome comprido\n5678 - Outro"));
        if (c.kind() == ComponentKind::Image && c.field().isEmpty())
            c.setPicture(logo);
        // Each subreport is shown and bound to a pipeline of its own; `pipes` owns them, so the
        // caller must keep it alive until the engine has run.
        if (c.kind() == ComponentKind::SubReport) {
            c.setVisible(true);
            pipes.push_back(std::make_unique<WidestRows>(6));
            report.bindPipeline(c.subReport()->pipelineName(), pipes.back().get());
        }
    });
    // The main pipeline is bound after the walk, with 3 rows, so its groups break once.
    pipes.push_back(std::make_unique<WidestRows>(3));
    report.bindPipeline(report.pipelineName(), pipes.back().get());
}

// A printed text and the rectangle its glyphs cover, which can be narrower than its box.
struct Ink {
    QString text;
    QRectF rect;
};

// The texts of a page where they print; what breaks the rules of a text
// and its box goes to problems.
QList<Ink> pageInk(const Document& document, int index, TextMeasure& measure, QStringList& problems)
{
    const Page& page = document.page(index);
    QList<Ink> out;
    for (const DrawItem& item : page.items()) {
        if (item.kind != DrawKind::Text)
            continue;
        const QString text = document.text(page, item);
        const FontStyle& font = document.font(item.font);
        const QRectF box = Document::rect(item);
        const double width = measure.width(font, text);
        const QString where = QStringLiteral("page %1: \"%2\"").arg(index + 1).arg(text);
        // The 0.01 tolerance absorbs rounding in the measured width.
        if (width > box.width() + 0.01)
            problems << where + QStringLiteral(" is wider than its box");
        if (font.size < 5)
            problems << where + QStringLiteral(" shrank below 5 points");
        // A figure or a date prints whole; only words may be cut.
        if (text.contains(ellipsis) && !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            problems << where + QStringLiteral(" is a cut figure");
        // Alignment 0 is left, 2 is right and any other value is centred: a 20-wide text in a box
        // from 10 to 60 starts at 10 + (50 − 20) / 2 = 25.
        const int align = item.flags & DrawItem::AlignMask;
        const double left = align == 0 ? box.left() : align == 2 ? box.right() - width : box.left() + (box.width() - width) / 2;
        // The height is one line of the font, not the box height, so two texts overlap only where
        // their glyph lines do.
        out.append({text, QRectF(left, box.top(), width, measure.lineHeight(font))});
    }
    return out;
}

} // namespace

class TestLayoutFit : public QObject {
    Q_OBJECT
private slots:
    void widestFigures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("quebra");
        // Files are sorted by name; fewer than 14 layouts fails the data function.
        const QStringList files = QDir(layouts).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 14);
        for (const QString& file : files) {
            // The product layout runs once for each of breaks 4, 7 and 8, with its columns placed
            // for that break; every other layout gets −1, meaning no placement.
            if (file == QLatin1String("ppReport_Produto.xml")) {
                for (int quebra : {4, 7, 8})
                    QTest::newRow(qPrintable(QStringLiteral("%1, break %2").arg(file).arg(quebra))) << file << quebra;
            } else {
                QTest::newRow(qPrintable(file)) << file << -1;
            }
        }
    }
    void widestFigures()
    {
        QFETCH(QString, file);
        QFETCH(int, quebra);
        std::unique_ptr<Report> report = loadLayout(layouts + u'/' + file);
        std::vector<std::unique_ptr<WidestRows>> pipes;
        // Filled before the engine is built; `pipes` stays alive through engine.run().
        fillLikeARun(*report, pipes);
        if (quebra >= 0)
            report::placeProductColumns(*report, *datasets::quebraDoItem(quebra));
        Engine engine(*report);
        const Document& document = engine.run();
        TextMeasure measure;
        const PageSetup& setup = document.pageSetup();
        bool grandTotal = false;
        QStringList problems;
        for (int p = 0; p < document.pageCount(); ++p) {
            const QList<Ink> ink = pageInk(document, p, measure, problems);
            for (qsizetype i = 0; i < ink.size(); ++i) {
                const Ink& a = ink[i];
                // The grand total as printed, with dot thousands separators and a decimal comma.
                grandTotal = grandTotal || a.text == QLatin1String("9.999.999.999,999");
                if (a.rect.left() < setup.marginLeft - 0.01 || a.rect.right() > setup.pageWidth() - setup.marginRight + 0.01)
                    problems << QStringLiteral("page %1: \"%2\" leaves the page").arg(p + 1).arg(a.text);
                for (qsizetype j = i + 1; j < ink.size(); ++j) {
                    const Ink& b = ink[j];
                    // Two texts share a line when their rectangles overlap vertically by more than
                    // 0.01.
                    const bool sameLine = a.rect.top() < b.rect.bottom() - 0.01 && b.rect.top() < a.rect.bottom() - 0.01;
                    // Texts on one line keep half a millimetre apart.
                    const bool apart = a.rect.right() + 0.5 <= b.rect.left() || b.rect.right() + 0.5 <= a.rect.left();
                    if (sameLine && !apart)
                        problems << QStringLiteral("page %1: \"%2\" touches \"%3\"").arg(p + 1).arg(a.text, b.text);
                }
            }
        }
        // A repeated message counts once, and at most 12 are shown in the failure.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(u'\n')));
        QVERIFY2(grandTotal, "the grand total of 10-digit kilograms prints whole");
    }
};

QTEST_MAIN(TestLayoutFit)
#include "test_layoutfit.moc"
