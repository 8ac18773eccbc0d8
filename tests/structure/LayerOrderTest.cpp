// The library order of the root CMakeLists is a rule: a source file includes only headers of its own library
// and of those before it, and the libraries that link the platform core alone include no widgets.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

const QString SourceRoot = QStringLiteral(TAGWRIGHT_SOURCE_DIR);

// A file that can't be opened is reported as a failure and gives empty text, so the calling test
// runs on.
QString readText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The folders of `set(<name> ...)` in a CMake text, in order.
QStringList cmakeList(const QString& cmake, const QString& name)
{
    // The list ends at the first closing parenthesis, so a comment inside it must not contain one.
    // Only the first set() of that name is used.
    const QRegularExpression set(QStringLiteral("set\\(%1\\s+([^)]*)\\)").arg(name));
    const QRegularExpressionMatch match = set.match(cmake);
    if (!match.hasMatch())
        return {};
    QString body = match.captured(1);
    // Comments go before the split, or their words would pass for folders: "platform # base" and
    // "app/state" on two lines give just those two folders.
    body.remove(QRegularExpression(QStringLiteral("#[^\\n]*")));
    return body.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The library a path below src/ belongs to: the longest library folder it lies in, or the empty text.
QString libraryOf(const QStringList& order, const QString& path)
{
    QString best;
    for (const QString& library : order) {
        // The added slash keeps "app" from claiming "application/X.h". Taking the longest match
        // lets a nested library win over its parent: with both "app" and "app/state" listed,
        // "app/state/X.cpp" belongs to the latter.
        if (path.startsWith(library + QLatin1Char('/')) && library.size() > best.size())
            best = library;
    }
    return best;
}

// One include directive, with its line counted from 1 for the messages.
struct Include {
    int line;
    QString name;
    bool quoted; // "..." rather than <...>
};

// Works line by line without running the preprocessor, so includes inside #if branches or block
// comments count too, while one behind // does not. Blanks around the # are accepted.
std::vector<Include> includesOf(const QString& text)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    std::vector<Include> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(lines[i]);
        if (match.hasMatch())
            found.push_back({i + 1, match.captured(2), match.captured(1) == QLatin1String("\"")});
    }
    return found;
}

// What check needs to know, kept apart from where it comes from: projectRules fills it from the
// build files, and the small-tree test by hand.
struct Rules {
    QStringList order; // libraries, each using only what stands before it
    QStringList coreOnly; // libraries that link the platform core without the widget part
    QStringList platformCore; // file names of the platform core
    QStringList widgetHeaders; // headers of Qt Widgets
};

// One message per include that breaks the rules, for files given by their path below src/.
QStringList check(const Rules& rules, const std::map<QString, QString>& files)
{
    // The map is sorted by path, so the messages come out in the same order on every run.
    QStringList faults;
    for (const auto& [path, text] : files) {
        const QString library = libraryOf(rules.order, path);
        if (library.isEmpty())
            continue; // the executable's main, or a folder outside the order
        const bool coreOnly = rules.coreOnly.contains(library);
        for (const Include& include : includesOf(text)) {
            const QString where = QStringLiteral("%1:%2 includes %3").arg(path).arg(include.line).arg(include.name);
            if (!include.quoted) {
                // Only the last part is compared, so <QWidget> and <QtWidgets/QWidget> are the
                // same header.
                const QString header = include.name.section(QLatin1Char('/'), -1);
                if (coreOnly && rules.widgetHeaders.contains(header))
                    faults << where + QStringLiteral(", a widget header, in ") + library;
                // Angle-bracket includes are never held against the library order, only against
                // the widget rule.
                continue;
            }
            // Include names are written from src/, like the file paths, so the same lookup tells
            // which library a header belongs to.
            const QString target = libraryOf(rules.order, include.name);
            if (target.isEmpty())
                continue; // a header of the same folder
            // Equal positions pass, as a library may include its own headers. Both names came out
            // of the order list, so neither index can be -1.
            if (rules.order.indexOf(target) > rules.order.indexOf(library))
                faults << where + QStringLiteral(": %1 comes after %2").arg(target, library);
            // The name below platform/ is compared whole: "platform/StorageFile.h" becomes
            // "StorageFile.h", whereas "platform/ui/Canvas.h" becomes "ui/Canvas.h" and needs an
            // entry of that form to pass.
            if (coreOnly && target == QLatin1String("platform")
                && !rules.platformCore.contains(include.name.mid(QStringLiteral("platform/").size())))
                faults << where + QStringLiteral(", outside the platform core, in ") + library;
        }
    }
    return faults;
}

Rules projectRules()
{
    Rules rules;
    rules.order =
        cmakeList(readText(SourceRoot + QStringLiteral("/CMakeLists.txt")), QStringLiteral("TAGWRIGHT_LIBRARIES"));
    // A library is core-only when it links neither Qt Widgets nor the platform's widget part, nor any library
    // that does.
    static const QRegularExpression target(QStringLiteral("\\b(tagwright_[a-z_]+|Qt6::Widgets)\\b"));
    // Starts with the two direct sources of widgets and grows as the loop finds libraries that
    // link one of them. One pass is enough because the libraries are visited in order, each after
    // those it may link. The pattern captures a target name whole, so a longer name that merely
    // begins with tagwright_platform is not taken for it.
    QStringList widgetLibraries{QStringLiteral("tagwright_platform"), QStringLiteral("Qt6::Widgets")};
    for (const QString& library : rules.order) {
        // The platform library has a core and a widget part, so it goes into neither group;
        // platformCore tells its headers apart instead.
        if (library == QLatin1String("platform"))
            continue;
        const QString cmake = SourceRoot + QStringLiteral("/src/") + library + QStringLiteral("/CMakeLists.txt");
        // A folder without build file of its own is not classed as core-only, so the widget rules
        // don't apply to it.
        if (!QFileInfo::exists(cmake))
            continue;
        bool widgets = false;
        for (auto match = target.globalMatch(readText(cmake)); match.hasNext();) {
            // The library's own target name may match as well, but it joins the list only after
            // this loop and so can't mark the library by itself.
            if (widgetLibraries.contains(match.next().captured(1)))
                widgets = true;
        }
        // The folder is turned into its target name, "app/shell" into "tagwright_app_shell", which
        // is how later build files refer to it.
        if (widgets)
            widgetLibraries << QStringLiteral("tagwright_")
                                   + QString(library).replace(QLatin1Char('/'), QLatin1Char('_'));
        else
            rules.coreOnly << library;
    }
    rules.platformCore =
        cmakeList(readText(SourceRoot + QStringLiteral("/src/platform/CMakeLists.txt")), QStringLiteral("core_names"));
    // The folder of the installed Qt serves as the list of widget headers. If it were missing the
    // list would be empty and no widget include could be found, which the QWidget expectation in
    // the first test catches.
    const QDir widgets(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    rules.widgetHeaders = widgets.entryList(QDir::Files);
    return rules;
}

} // namespace

// Rules that come out empty would let the check of the real tree pass without testing anything, so
// known members of each list are looked up here first.
TEST(LayerOrder, TheRulesAreReadFromTheBuildFiles)
{
    const Rules rules = projectRules();
    ASSERT_GE(rules.order.size(), 3);
    EXPECT_EQ(rules.order.front(), QStringLiteral("platform"));
    EXPECT_LT(rules.order.indexOf(QStringLiteral("canvas")), rules.order.indexOf(QStringLiteral("designer")));
    for (const char* library : {"barcode", "app/state", "templates", "spreadsheet"})
        EXPECT_TRUE(rules.coreOnly.contains(QLatin1String(library))) << library;
    EXPECT_FALSE(rules.coreOnly.contains(QStringLiteral("canvas")));
    EXPECT_TRUE(rules.platformCore.contains(QStringLiteral("StorageFile.h")));
    EXPECT_TRUE(rules.widgetHeaders.contains(QStringLiteral("QWidget")));
}

TEST(LayerOrder, ACheckOfSmallTreesFindsEachKindOfFault)
{
    Rules rules;
    rules.order = {QStringLiteral("platform"), QStringLiteral("app/state"), QStringLiteral("canvas"),
                   QStringLiteral("app/shell")};
    rules.coreOnly = {QStringLiteral("app/state")};
    rules.platformCore = {QStringLiteral("StorageFile.h")};
    rules.widgetHeaders = {QStringLiteral("QWidget")};

    // Covers what must stay allowed: a library's own header, a header named without its folder,
    // the platform's widget part and <QWidget> in a library that isn't core-only, and a file
    // outside the order that includes anything.
    const std::map<QString, QString> good{
        {QStringLiteral("canvas/A.cpp"),
         QStringLiteral("#include \"canvas/A.h\"\n#include \"platform/ui/Canvas.h\"\n"
                        "#include \"app/state/X.h\"\n#include <QWidget>\n#include \"A.h\"")},
        {QStringLiteral("app/state/X.cpp"), QStringLiteral("#include \"platform/StorageFile.h\"\n#include <QString>")},
        {QStringLiteral("app/shell/App.cpp"), QStringLiteral("#include \"canvas/A.h\"\n#include \"app/state/X.h\"")},
        {QStringLiteral("main/main.cpp"), QStringLiteral("#include \"app/shell/App.h\"")},
    };
    EXPECT_EQ(check(rules, good), QStringList());

    const std::pair<const char*, std::map<QString, QString>> bad[] = {
        {"a lower library includes a higher one",
         {{QStringLiteral("platform/ui/C.cpp"), QStringLiteral("#include \"canvas/A.h\"")}}},
        {"a nested library is told from its parent folder",
         {{QStringLiteral("app/state/X.cpp"), QStringLiteral("// text\n  #  include \"app/shell/App.h\"")}}},
        {"a core-only library includes the platform's widget part",
         {{QStringLiteral("app/state/X.cpp"), QStringLiteral("#include \"platform/Window.h\"")}}},
        {"a core-only library includes a widget header",
         {{QStringLiteral("app/state/X.cpp"), QStringLiteral("#include <QtWidgets/QWidget>")}}},
    };
    // Exactly one message is demanded, so a rule that misses the fault fails as much as one that
    // reports it twice.
    for (const auto& [what, files] : bad) {
        SCOPED_TRACE(what);
        EXPECT_EQ(check(rules, files).size(), 1) << check(rules, files).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(LayerOrder, EverySourceFileFollowsTheLibraryOrder)
{
    const Rules rules = projectRules();
    std::map<QString, QString> files;
    const QDir src(SourceRoot + QStringLiteral("/src"));
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to src/ because libraryOf compares them with library folders from the
        // first character on.
        files[src.relativeFilePath(path)] = readText(path);
    }
    // Guards against a search that finds little or nothing, for instance after src/ has moved, and
    // then has no faults to report.
    ASSERT_GT(files.size(), 100u);
    const QStringList faults = check(rules, files);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
