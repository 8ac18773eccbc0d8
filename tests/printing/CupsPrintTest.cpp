// Printing through a real print system: a private print server with a PDF-writing queue, three sheets sent to it
// through QPrinter, and the file the queue writes read back. Skipped, with the reason, where no such server can
// be started (not root, or the print system packages missing).
#include "PdfTools.h"
#include "SheetFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "canvas/XBarcode.h"

#include "support/BarcodeOracles.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace printingtest {
namespace {

const QString Queue = QStringLiteral("TagwrightPDF");

// A print server of its own on a socket in a temporary folder, with one queue that writes PDF files into
// `OutputFolder()`.
class PrivatePrintServer {
public:
    PrivatePrintServer() = default;
    // An instance owns a running process and a file under /etc/cups that its destructor removes,
    // so there must be one owner.
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;
    // Stops the server in steps: a polite terminate with ten seconds to finish, then a kill. It
    // runs before the members are destroyed, so the server has been told to stop before its
    // temporary folder is deleted.
    ~PrivatePrintServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill();
            // Collects the process after a kill; when it has already finished, this returns at
            // once.
            m_server.waitForFinished(5000);
        }
        // The name is empty if `Start()` gave up before choosing it. This file lies outside
        // `m_root`, so removing the temporary folder does not take it along.
        if (!m_instanceConfig.isEmpty())
            QFile::remove(m_instanceConfig);
    }

    // Empty when the server runs with its queue; else why it could not.
    QString Start()
    {
        // The checks run from cheapest to costliest, and each early return leaves a state the
        // destructor can handle: no process started and, until the name is set, no file to remove.
        if (geteuid() != 0)
            return QStringLiteral("the print server and its PDF queue need root");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
        for (const QString& needed : {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"),
                                      QStringLiteral("/usr/lib/cups/backend/cups-pdf"), ppd}) {
            if (!QFileInfo::exists(needed))
                return needed + QStringLiteral(" is missing (Debian cups, printer-driver-cups-pdf)");
        }
        if (!m_root.isValid())
            return QStringLiteral("no temporary folder");
        const QDir root(m_root.path());
        // These are the folders named in the two configuration files below. They must exist before
        // `write()` runs, because QFile does not create parent folders.
        for (const char* sub : {"conf", "spool", "cache", "state", "log", "out", "tmp"})
            root.mkpath(QString::fromLatin1(sub));
        // QTemporaryDir creates its folder for the owner alone. Group and others get read and
        // search permission here, because print filters and backends can run as another user and
        // have to reach the subfolders.
        QFile::setPermissions(m_root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        // Mode 01777 is that of /tmp: anyone may create files, and the sticky bit stops users from
        // deleting each other's. QFile's permission flags have no sticky bit, hence the direct
        // `chmod`, which also ignores the umask.
        for (const char* open : {"out", "tmp"})
            ::chmod(QFile::encodeName(root.filePath(QString::fromLatin1(open))).constData(), 01777);
        m_socket = root.filePath(QStringLiteral("cups.sock"));
        // The socket is the one address listened on, so no network port is taken and a system
        // print server can run alongside. The policy lets every operation through, so lpadmin can
        // add queues without a password prompt.
        write(root.filePath(QStringLiteral("conf/cupsd.conf")),
              QStringLiteral("Listen %1\nWebInterface No\nBrowsing No\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(m_socket));
        // `arg` replaces every %1 at once, so all state, logs and temporary files of this server
        // land below `m_root`. `ErrorLog()` relies on the log/error_log path given here.
        write(root.filePath(QStringLiteral("conf/cups-files.conf")),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nFileDevice No\nSandboxing Relaxed\n")
                  .arg(m_root.path()));
        // The PDF backend reads the settings of an instance named in its device address from its own folder.
        const QString instance = QStringLiteral("tagwright-test-%1").arg(QCoreApplication::applicationPid());
        // The process id keeps test runs going on at the same time from sharing a configuration.
        // The member is set before the file is written, so the destructor also removes a file that
        // was only partly written.
        m_instanceConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance);
        // `Out` and `AnonDirName` name the same folder, so a job lands in `OutputFolder()` whether
        // or not the backend can match its user to an account.
        if (!write(m_instanceConfig, QStringLiteral("Out %1/out\nAnonDirName %1/out\nLog %1/log\nUserUMask 0000\n"
                                                    "Grp root\n")
                                         .arg(m_root.path())))
            return QStringLiteral("cannot write ") + m_instanceConfig;

        // Merging the channels puts what cupsd says on stderr into the `readAll()` of the failure
        // message below.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Without it the daemon would detach, the process
        // watched here would exit, and neither the state checks nor the destructor's terminate
        // would reach the real server.
        m_server.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("conf/cupsd.conf")),
                        QStringLiteral("-s"), root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_server.waitForStarted(10000))
            return QStringLiteral("cupsd did not start");
        QElapsedTimer waited;
        waited.start();
        // A started process is not yet a listening one, so the socket file is the sign of
        // readiness. The loop also ends when cupsd exits early, so a bad configuration fails at
        // once and not after 15 seconds.
        while (!QFileInfo::exists(m_socket) && waited.elapsed() < 15000 && m_server.state() == QProcess::Running)
            QThread::msleep(50);
        if (!QFileInfo::exists(m_socket))
            return QStringLiteral("cupsd did not open its socket: ") + QString::fromUtf8(m_server.readAll());

        QProcess admin;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), m_socket);
        admin.setProcessEnvironment(environment);
        admin.setProcessChannelMode(QProcess::MergedChannels);
        // `AddQueue()` builds the device address and driver argument from these two members, so
        // they must be set before the call below.
        m_instance = instance;
        m_ppd = ppd;
        // No paper is given, so this queue keeps the default page size of its PPD.
        return AddQueue(Queue, {});
    }

    // A further queue writing into the same folder, with `paper` ("A4", "Letter") as its default; empty when
    // added, else why not.
    QString AddQueue(const QString& name, const QString& paper)
    {
        QProcess admin;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is set for the lpadmin process alone. The tests set it for their own
        // process separately, before they first ask for printers.
        environment.insert(QStringLiteral("CUPS_SERVER"), m_socket);
        admin.setProcessEnvironment(environment);
        admin.setProcessChannelMode(QProcess::MergedChannels);
        // With process id 1234 the device address is cups-pdf:/tagwright-test-1234, whose last
        // part picks the configuration file written by `Start()`. The place of -E matters: after
        // -p it enables the queue and lets it accept jobs, while before it would ask for
        // encryption.
        QStringList arguments{
            QStringLiteral("-p"), name,  QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + m_instance,
            QStringLiteral("-P"), m_ppd, QStringLiteral("-E")};
        if (!paper.isEmpty())
            arguments << QStringLiteral("-o") << QStringLiteral("PageSize=") + paper;
        admin.start(QStringLiteral("/usr/sbin/lpadmin"), arguments);
        // `waitForFinished` is also false when lpadmin could not be started, so the exit code is
        // looked at only after a real run.
        if (!admin.waitForFinished(30000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin could not add the queue: ") + QString::fromUtf8(admin.readAll());
        return {};
    }

    // Needed between two prints on one server: `WaitForOutput()` takes the first PDF in the folder
    // and would otherwise return the one left by the previous print.
    void ClearOutput() const
    {
        for (const QFileInfo& file : QDir(OutputFolder()).entryInfoList(QDir::Files))
            QFile::remove(file.absoluteFilePath());
    }

    QString Socket() const { return m_socket; }
    QString OutputFolder() const { return m_root.filePath(QStringLiteral("out")); }
    QString ErrorLog() const
    {
        // Only the last 4000 bytes are kept, enough for a failure message. A log that cannot be
        // opened gives an empty string.
        QFile log(m_root.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000)) : QString();
    }

    // The first PDF the queue writes, once its size has settled; empty after `ms` without one.
    QString WaitForOutput(int ms) const
    {
        QElapsedTimer waited;
        waited.start();
        // No file has size -1, so the first look at a file can never count as settled.
        qint64 lastSize = -1;
        while (waited.elapsed() < ms) {
            const QFileInfoList files = QDir(OutputFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
            if (!files.isEmpty()) {
                const qint64 size = files.first().size();
                // The backend may still be writing when the file appears, so two looks in a row,
                // 250 ms apart, must find the same nonzero size. Sizes of 0, 40000, 52000 and
                // 52000 return the path on the fourth look.
                if (size > 0 && size == lastSize)
                    return files.first().absoluteFilePath();
                lastSize = size;
            }
            QThread::msleep(250);
        }
        return {};
    }

private:
    static bool write(const QString& path, const QString& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
    }

    // Declared first and so destroyed last, after `m_server`: the folder outlives the process
    // using it. The short base under /tmp also matters, since a Unix socket path is limited to
    // roughly a hundred characters.
    QTemporaryDir m_root{QStringLiteral("/tmp/tagwright-print-XXXXXX")};
    QString m_socket;
    QString m_instanceConfig;
    QString m_instance;
    QString m_ppd;
    QProcess m_server;
};

using PrintSystem = SheetTest;

// Follows one job from the sheets through QPrinter and the queue to a PDF, then reads the barcodes
// back from the rendered pages. A page count alone would not show a page that is repeated, blank
// or too coarse to scan.
TEST_F(PrintSystem, ThreeSheetsSentToAQueueComeOutAsThreeDecodablePages)
{
    PrivatePrintServer server;
    const QString why = server.Start();
    if (!why.isEmpty())
        GTEST_SKIP() << "print server test skipped: " << why.toStdString();
    // The print system's client library reads the server address when it first connects.
    qputenv("CUPS_SERVER", server.Socket().toLocal8Bit());
    if (!QPrinterInfo::availablePrinterNames().contains(Queue))
        GTEST_SKIP() << "print server test skipped: this process reached the print system before the test's "
                        "server started; run the test on its own";
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());

    auto code = std::make_shared<XBarcode>();
    code->fillColor = QColor(Qt::white);
    code->BarcodeFontSize = 16;
    code->x = 110;
    code->y = 8;
    code->width = 136;
    code->height = 80;
    code->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    code->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01")));
    code->width = 136; // the default Code 39 it started as grew the box
    code->height = 80;
    code->GetNewElement();
    shapes->append(code);

    // Three copies of a sheet with 30 labels make 90 labels, which is where the page count of 3
    // and the 30 and 90 below come from.
    boxes.copies = QStringLiteral("3");
    sheets.CopyTextChanged(boxes.copies);
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 3);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(Queue);
    ASSERT_TRUE(printer.isValid());
    PrintTaskOptions::For(state).ApplyTo(printer);
    LabelPrintTask task;
    ASSERT_EQ(task.PrintOn(printer, sheets.CollectPrintSheets()), PrintTaskCompletion::Submitted);

    // Submitting only hands the job over. The queue writes its file later in another process, so
    // the test has to wait for it.
    const QString pdf = server.WaitForOutput(90000);
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF; server log:\n" << server.ErrorLog().toStdString();
    ASSERT_EQ(PdfPageCount(pdf), 3);
    QSet<QByteArray> values;
    for (int page = 1; page <= 3; ++page) {
        const QImage picture = PdfPageImage(pdf, page, 300);
        ASSERT_FALSE(picture.isNull());
        int onPage = 0;
        for (const auto& symbol : testsupport::zbarDecode(picture)) {
            // The decoder can report other symbologies it believes it sees in the picture; those
            // must not count as labels.
            if (symbol.symbology == QLatin1String("CODE-128")) {
                values.insert(symbol.data);
                ++onPage;
            }
        }
        // This counts reads per page, while the set counts distinct values over all pages. A
        // second page repeating 00001 to 00030 would still pass here but leave the set short of
        // 90.
        EXPECT_EQ(onPage, 30) << "page " << page;
    }
    // Counters run on from sheet to sheet: 00001 to 00090, each once.
    EXPECT_EQ(values.size(), 90);
    EXPECT_TRUE(values.contains("00001") && values.contains("00090"));
}

// The real print dialog, for the queue named, accepted as soon as it shows.
class AcceptedPrintDialog : public PrintDialogPresenter {
public:
    // Steps aside while the real dialog runs: with the presenter set to null, `Current()` no
    // longer returns this object, so the inner `Exec` does not call itself. Afterwards it puts
    // itself back to catch the next print.
    bool Exec(QPrinter& printer, int pageCount, QWidget* parent, const QString& pdfFileName) override
    {
        printer.setPrinterName(queue);
        PrintDialogPresenter::Set(nullptr);
        // The inner `Exec` blocks in the dialog's own event loop, so the accept has to be
        // scheduled beforehand; the timer fires inside that loop. The visibility check passes over
        // hidden dialogs.
        QTimer::singleShot(300, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QPrintDialog*>(window); dialog && dialog->isVisible())
                    dialog->accept();
            }
        });
        const bool accepted = PrintDialogPresenter::Current().Exec(printer, pageCount, parent, pdfFileName);
        PrintDialogPresenter::Set(this);
        ++shown;
        return accepted;
    }
    // Set by the test before each print, as `Exec` selects this printer ahead of the dialog.
    QString queue;
    int shown = 0;
};

// Pairs each template with a queue whose default is the other paper, so paper taken from the queue
// or the dialog in place of the template shows up as a wrong page size or as labels out of place.
TEST_F(PrintSystem, EachTemplateKeepsItsPaperThroughThePrintDialogOnAQueueOfTheOtherPaper)
{
    PrivatePrintServer server;
    const QString why = server.Start();
    if (!why.isEmpty())
        GTEST_SKIP() << "print server test skipped: " << why.toStdString();
    for (const auto& [name, paper] : {std::pair{"TagwrightA4", "A4"}, std::pair{"TagwrightLetter", "Letter"}})
        ASSERT_EQ(server.AddQueue(QString::fromLatin1(name), QString::fromLatin1(paper)), QString());
    qputenv("CUPS_SERVER", server.Socket().toLocal8Bit());
    if (!QPrinterInfo::availablePrinterNames().contains(QStringLiteral("TagwrightA4")))
        GTEST_SKIP() << "print server test skipped: this process reached the print system before the test's "
                        "server started; run the test on its own";
    // Guards the premise: if both queues had the same default, one of the cases below would pass
    // without testing anything.
    ASSERT_EQ(QPrinterInfo::printerInfo(QStringLiteral("TagwrightA4")).defaultPageSize().id(), QPageSize::A4);
    ASSERT_EQ(QPrinterInfo::printerInfo(QStringLiteral("TagwrightLetter")).defaultPageSize().id(), QPageSize::Letter);

    // A counter barcode on every label: cut out where the template puts each label, each must read as its
    // own number (the print system draws text as unnamed glyphs, so words cannot tell the positions).
    auto code = std::make_shared<XBarcode>();
    code->SetFillColor(QColor(Qt::white));
    code->BarcodeFontSize = 16;
    code->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    code->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01")));
    code->x = 20;
    code->y = 8;
    code->width = 140;
    code->height = 70;
    code->GetNewElement();
    shapes->append(code);

    // Sizes are in inches. Three columns of 2.5 with gaps of 0.1 after a margin of 0.3 end at 8.0,
    // within the 8.268 of the sheet. Seven rows of 1.5 after a margin of 0.6 end at 11.1 even
    // without gaps, past the 11 inches of Letter, so the wrong paper would cut the last row.
    auto a4 = std::make_shared<Rad::Iviru::Value::PageVO>(QStringLiteral("IN"));
    a4->ProductName = QStringLiteral("A4 sheet of 21");
    a4->Width = 8.268;
    a4->Height = 11.693;
    a4->TopMargin = 0.6;
    a4->LeftMargin = 0.3;
    a4->Rows = 7;
    a4->Columns = 3;
    auto a4Label = std::make_shared<Rad::Iviru::Value::LabelVO>(QStringLiteral("IN"));
    a4Label->Width = 2.5;
    a4Label->Height = 1.5;
    a4Label->HorizontalSpace = 0.1;
    a4Label->Layout = QStringLiteral("Portrait");

    const struct {
        const char* name;
        std::shared_ptr<Rad::Iviru::Value::PageVO> page;
        std::shared_ptr<Rad::Iviru::Value::LabelVO> label;
        const char* queue;
        // In points, 72 to the inch: Letter is 8.5 x 72 = 612 by 11 x 72 = 792.
        const char* mediaBox;
    } cases[] = {
        {"Letter 5160 to an A4 queue", LetterThirtyUp(), LetterThirtyUpLabel(), "TagwrightA4", "612 x 792"},
        {"A4 sheet to a Letter queue", a4, a4Label, "TagwrightLetter", "595.2 x 841.68"},
    };
    AcceptedPrintDialog dialog;
    // `Exec` removes and restores this presenter around each dialog, so setting it once serves
    // both cases.
    PrintDialogPresenter::Set(&dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.PageVO = c.page;
        state.LabelVO = c.label;
        // The reads below expect 00001 on the first label in both cases, so the counters must
        // start afresh for each.
        state.CounterInit();
        server.ClearOutput();
        dialog.queue = QString::fromLatin1(c.queue);
        boxes.copies = QStringLiteral("1");
        sheets.CopyTextChanged(boxes.copies);
        const int perPage = sheets.PerPage();
        LabelPrintTask task;
        // Pairs the page count with a function that paints the sheets on demand. The count is read
        // here, so it must come after `CopyTextChanged`.
        const PrintSheets toPrint{sheets.counts.numPages,
                                  [this](const PrintSheets::Paint& paint) { return sheets.EachPrintSheet(paint); }};
        ASSERT_EQ(task.Print(toPrint, PrintTaskOptions::For(state)), PrintTaskCompletion::Submitted);

        const QString pdf = server.WaitForOutput(90000);
        ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF; server log:\n" << server.ErrorLog().toStdString();
        // "612 x 792" splits into three parts, with the numbers at 0 and 2 and the "x" between
        // them.
        const QStringList size = PdfPageSize(pdf).split(QLatin1Char(' '));
        const QStringList expected = QString::fromLatin1(c.mediaBox).split(QLatin1Char(' '));
        ASSERT_EQ(size.size(), 3);
        // The tolerance of 1.5 points absorbs rounding on the way through the queue, yet the two
        // papers stay distinct: their widths differ by about 17 points and their heights by about
        // 50.
        EXPECT_NEAR(size[0].toDouble(), expected[0].toDouble(), 1.5) << PdfPageSize(pdf).toStdString();
        EXPECT_NEAR(size[2].toDouble(), expected[2].toDouble(), 1.5) << PdfPageSize(pdf).toStdString();

        // Every label where its position lies on the template's sheet, the last column included.
        const SheetGeometry g = sheets.Geometry();
        const QImage page = PdfPageImage(pdf, 1, 300);
        ASSERT_FALSE(page.isNull());
        // Scales from 96 units per inch to the 300 pixels per inch of the rendered page: 96 units
        // become 300 pixels, a factor of 3.125.
        const double k = 300.0 / 96.0;
        for (int position = 0; position < perPage; ++position) {
            const QImage cut = page.copy(QRectF(g.Origin(position) * k, g.LabelSize() * k).toRect());
            QByteArrayList read;
            for (const auto& symbol : testsupport::zbarDecode(cut)) {
                if (symbol.symbology == QLatin1String("CODE-128"))
                    read.append(symbol.data);
            }
            // Comparing whole lists demands exactly one barcode in each cut, so a neighbour's code
            // reaching into it fails as well. Position 0 expects 00001 and position 20 expects
            // 00021.
            EXPECT_EQ(read, QByteArrayList{QStringLiteral("%1").arg(position + 1, 5, 10, QLatin1Char('0')).toLatin1()})
                << "position " << position + 1;
        }
    }
    // Proves that both prints really went through the dialog.
    EXPECT_EQ(dialog.shown, 2);
    // The presenter is a local object, so it is taken out before it goes out of scope.
    PrintDialogPresenter::Set(nullptr);

    // Printing to a file takes the sheet's own paper even with queues about.
    state.PageVO = LetterThirtyUp();
    state.LabelVO = LetterThirtyUpLabel();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("to-file.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("TagwrightA4"));
    // Naming a file ending in .pdf switches QPrinter to writing that PDF itself, so the A4 queue
    // chosen above receives no job.
    printer.setOutputFileName(file);
    PrintTaskOptions::For(state).ApplyAfterDialog(printer);
    LabelPrintTask task;
    ASSERT_EQ(task.PrintOn(printer, sheets.CollectPrintSheets()), PrintTaskCompletion::Submitted);
    // An exact match, as no queue handles this file. The A4 paper of the named queue would read
    // about 595 x 842.
    EXPECT_EQ(PdfPageSize(file), QStringLiteral("612 x 792"));
}

} // namespace
} // namespace printingtest
