// Reading large workbooks (100,000 rows x 20 columns, written at start by make_bench_workbook.py with three
// producers: a shared-string table; inline strings; inline strings without spans or dimension element) the
// way the spreadsheet-column variables do: open, list the sheets, read the first sheet, look up the 500 x 20
// cell table. Beside it in the same run: openpyxl in read-only mode taking the first 500 rows (timed inside
// its interpreter, by read_openpyxl.py), and liborcus's xlsx import, which reads the whole sheet. Our reader
// scans every row too, for the sheet's size, but keeps only what the table needs. Each of our benchmarks
// reports its time over each peer's as vs_openpyxl and vs_orcus.

#include "spreadsheet/ExcelSDK.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef TAGWRIGHT_HAVE_ORCUS
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#endif

namespace {

constexpr int Rows = 100'000;
constexpr int Columns = 20;
constexpr int TableRows = 500;
constexpr int TableColumns = 20;

const char* const Producers[] = {"xlsxwriter", "xlsxwriter_streaming", "openpyxl_streaming"};

// The generated workbook of a producer, or the empty text when it could not be made.
const QString& workbookPath(const std::string& producer)
{
    static QTemporaryDir dir;
    static std::map<std::string, QString> paths;
    auto found = paths.find(producer);
    if (found == paths.end()) {
        const QString file = dir.filePath(QString::fromStdString(producer) + QStringLiteral(".xlsx"));
        const std::string command = "/usr/bin/python3 '" TAGWRIGHT_SOURCE_DIR "/bench/make_bench_workbook.py' "
                                    + producer + " '" + file.toStdString() + "' " + std::to_string(Rows) + " "
                                    + std::to_string(Columns);
        const bool made = dir.isValid() && std::system(command.c_str()) == 0 && QFile::exists(file);
        found = paths.emplace(producer, made ? file : QString()).first;
    }
    return found->second;
}

bool workbookReady(benchmark::State& state, const std::string& producer)
{
    if (workbookPath(producer).isEmpty())
        state.SkipWithError("the benchmark workbook could not be generated");
    return !workbookPath(producer).isEmpty();
}

// Seconds per iteration of each peer, by producer, for the ratios.
std::map<std::string, double> openpyxlSeconds;
std::map<std::string, double> orcusSeconds;

class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Opens the workbook, reads it as the panel does and returns the UTF-8 bytes of the looked-up table, so
// that the readers can be seen to find the same cells; -1 when it does not open.
qsizetype readLikeThePanel(const platform::StorageFile& file)
{
    ApplicationSettings::ExcelSDK sdk;
    sdk.DoExcelReading(file);
    if (sdk.unableToOpenFile || !sdk.worksheetNames || sdk.worksheetNames->isEmpty())
        return -1;
    sdk.DoWorksheetReading(sdk.worksheetNames->first().first);
    qsizetype bytes = 0;
    for (int row = 0; row < TableRows; ++row)
        for (int column = 0; column < TableColumns; ++column)
            bytes += sdk.RetrieveDataStrings(row, column).toUtf8().size();
    return bytes;
}

void BM_ExcelSDK(benchmark::State& state, const std::string& producer)
{
    if (!workbookReady(state, producer))
        return;
    const platform::StorageFile file(workbookPath(producer));
    qsizetype bytes = 0;
    const Stopwatch watch;
    for (auto _ : state) {
        bytes = readLikeThePanel(file);
        if (bytes < 0) {
            state.SkipWithError("the workbook did not open");
            return;
        }
    }
    const double seconds = watch.seconds() / double(state.iterations());
    state.counters["table_bytes"] = double(bytes);
    if (openpyxlSeconds.count(producer))
        state.counters["vs_openpyxl"] = seconds / openpyxlSeconds[producer];
    if (orcusSeconds.count(producer))
        state.counters["vs_orcus"] = seconds / orcusSeconds[producer];
}

// openpyxl's own time for the reading, without the interpreter's start.
void BM_OpenpyxlReadOnly(benchmark::State& state, const std::string& producer)
{
    if (!workbookReady(state, producer))
        return;
    double total = 0;
    double characters = 0;
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/bench/read_openpyxl.py"), workbookPath(producer)});
        const QStringList fields = python.waitForFinished(600'000) && python.exitCode() == 0
                                       ? QString::fromUtf8(python.readAllStandardOutput()).split(u' ')
                                       : QStringList();
        if (fields.size() != 2) {
            state.SkipWithError("openpyxl did not read the workbook");
            return;
        }
        const double seconds = fields[0].toDouble();
        characters = fields[1].toDouble();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    openpyxlSeconds[producer] = total / double(state.iterations());
    state.counters["characters"] = characters;
}

#ifdef TAGWRIGHT_HAVE_ORCUS

namespace ss = orcus::spreadsheet;

class OrcusStrings : public ss::iface::import_shared_strings {
public:
    std::vector<std::string> strings;

    size_t append(std::string_view s) override
    {
        strings.emplace_back(s);
        return strings.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_segments += s; }
    size_t commit_segments() override
    {
        strings.push_back(std::move(m_segments));
        m_segments.clear();
        return strings.size() - 1;
    }

private:
    std::string m_segments;
};

// Keeps the cells that our reader can look up (501 rows of columns A..Z), as text.
class OrcusSheet : public ss::iface::import_sheet {
public:
    explicit OrcusSheet(const OrcusStrings& strings) : cells(size_t(501) * 26), m_strings(strings) {}

    std::vector<std::string> cells;

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { put(row, col, std::string(s)); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override
    {
        if (id < m_strings.strings.size())
            put(row, col, m_strings.strings[id]);
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        put(row, col, std::string(text, end));
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { put(row, col, value ? "1" : "0"); }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int, int, double) override
    {
        put(row, col, std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
    }
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {1'048'576, 16'384}; }

private:
    void put(ss::row_t row, ss::col_t col, std::string text)
    {
        if (row >= 0 && row < 501 && col >= 0 && col < 26)
            cells[size_t(row) * 26 + size_t(col)] = std::move(text);
    }

    const OrcusStrings& m_strings;
};

// "B12" as row 11, column 1 (0-based); "A1:C3" as two of them.
class OrcusReferences : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override
    {
        ss::src_address_t result{0, 0, 0};
        size_t at = 0;
        int column = 0;
        while (at < address.size() && address[at] >= 'A' && address[at] <= 'Z')
            column = column * 26 + (address[at++] - 'A' + 1);
        int row = 0;
        while (at < address.size() && address[at] >= '0' && address[at] <= '9')
            row = row * 10 + (address[at++] - '0');
        if (column == 0 || row == 0 || at != address.size())
            throw std::invalid_argument("not a cell reference");
        result.row = row - 1;
        result.column = column - 1;
        return result;
    }
    ss::src_range_t resolve_range(std::string_view range) override
    {
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos)
            return {resolve_address(range), resolve_address(range)};
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

class OrcusFactory : public ss::iface::import_factory {
public:
    OrcusStrings strings;
    OrcusReferences references;
    std::vector<std::unique_ptr<OrcusSheet>> sheets;
    std::vector<std::string> names;

    ss::iface::import_shared_strings* get_shared_strings() override { return &strings; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override
    {
        return &references;
    }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override
    {
        sheets.push_back(std::make_unique<OrcusSheet>(strings));
        names.emplace_back(name);
        return sheets.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return sheets[i].get();
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override
    {
        return index >= 0 && size_t(index) < sheets.size() ? sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}
};

// liborcus does not follow absolute relationship targets (which openpyxl writes) and then reads no sheet; it
// reads a copy whose targets are relative, otherwise the same package.
std::string orcusPath(const std::string& producer)
{
    const QString path = workbookPath(producer);
    if (producer != "openpyxl_streaming")
        return path.toStdString();
    const QString copy = path.chopped(5) + QStringLiteral("_relative.xlsx");
    const std::string command = "/usr/bin/python3 '" TAGWRIGHT_SOURCE_DIR
                                "/bench/make_bench_workbook.py' relative_copy '"
                                + path.toStdString() + "' '" + copy.toStdString() + "'";
    return QFile::exists(copy) || std::system(command.c_str()) == 0 ? copy.toStdString() : path.toStdString();
}

void BM_Orcus(benchmark::State& state, const std::string& producer)
{
    if (!workbookReady(state, producer))
        return;
    const std::string path = orcusPath(producer);
    size_t bytes = 0;
    const Stopwatch watch;
    for (auto _ : state) {
        OrcusFactory factory;
        orcus::orcus_xlsx loader(&factory);
        try {
            loader.read_file(path);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        if (factory.sheets.empty()) {
            state.SkipWithError("orcus read no sheet");
            return;
        }
        const OrcusSheet& sheet = *factory.sheets.front();
        bytes = 0;
        for (int row = 0; row < TableRows; ++row)
            for (int column = 0; column < TableColumns; ++column)
                bytes += sheet.cells[size_t(row) * 26 + size_t(column)].size();
        if (bytes == 0) {
            state.SkipWithError("orcus read no cell");
            return;
        }
    }
    orcusSeconds[producer] = watch.seconds() / double(state.iterations());
    state.counters["table_bytes"] = double(bytes);
}

#endif

// Peers first, so that our benchmarks can report the ratios.
const bool registered = [] {
    for (const char* producer : Producers) {
        benchmark::RegisterBenchmark((std::string("BM_OpenpyxlReadOnly/") + producer).c_str(), BM_OpenpyxlReadOnly,
                                     std::string(producer))
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
#ifdef TAGWRIGHT_HAVE_ORCUS
        benchmark::RegisterBenchmark((std::string("BM_Orcus/") + producer).c_str(), BM_Orcus, std::string(producer))
            ->Unit(benchmark::kMillisecond);
#endif
        benchmark::RegisterBenchmark((std::string("BM_ExcelSDK/") + producer).c_str(), BM_ExcelSDK,
                                     std::string(producer))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
