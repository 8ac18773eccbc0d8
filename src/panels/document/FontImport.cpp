/*
 * Copies the TrueType files of a chosen folder into the imported-fonts folder, enters them in the
 * application state, and can later delete them again. Import and removal share that state: one
 * list of imported fonts and one of problem files, the latter written to disk at the end of both
 * runs. A file passes name, size, family-name and copy checks in turn, and enters the font list
 * only after the font engine has found a family in the copy. Both runs return a report that a
 * separate function turns into text, and the import text also counts the state's lists, so it has
 * to be built after the import.
 */
#include "panels/document/FontImport.h"

#include "app/state/FontCatalogue.h"
#include "app/state/ProblematicFontsFile.h"
#include "app/state/RawTypeFontName.h"
#include "app/state/XSingleton.h"
#include "canvas/FontFiles.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace ApplicationSettings::FontImport {

using Rad::Iviru::Util::FontCatalogue;
using Rad::Iviru::Util::ProblematicFontsFile;
using Rad::Iviru::Util::RawTypeFontName;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::FontVO;

namespace {

// The file name an entry stands for, when it is one plain name inside a folder.
bool plainFileName(const QString& fileName)
{
    // Two dots in a row are refused anywhere in the name, so "A..ttf" fails although it holds no
    // path separator.
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..")
           && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && !fileName.contains(QLatin1String(".."));
}

// Name and type are kept apart exactly as split from the file name, because removeProblem joins
// them again to find the entry. The empty ActualName leaves the entry without a font family.
void addProblem(XSingleton& state, const QString& displayName, const QString& fileType)
{
    auto entry = std::make_shared<FontVO>();
    entry->Name = displayName;
    entry->FileType = fileType;
    entry->ActualName = QString();
    state.ProblematicFontsList.append(entry);
}

// Takes out the first problem entry that names this file exactly; true when there was one.
bool removeProblem(XSingleton& state, const QString& fileName)
{
    // The comparison is case-sensitive: an entry of "A" and ".TTF" matches "A.TTF" but not
    // "A.ttf". Null entries are passed over.
    for (qsizetype i = 0; i < state.ProblematicFontsList.size(); ++i) {
        const auto& entry = state.ProblematicFontsList.at(i);
        if (entry && entry->Name + entry->FileType == fileName) {
            state.ProblematicFontsList.removeAt(i);
            return true;
        }
    }
    return false;
}

bool takenAlready(const QList<std::shared_ptr<FontVO>>& taken, const QString& displayName)
{
    // "A.ttf" and "A.TTF" are one font on every system that shows them side by side.
    for (const auto& font : taken)
        if (font && font->Name.compare(displayName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Copies the file to the target, replacing an existing one unless `keepExisting`. An empty text on success.
QString copyInto(const QString& source, const QString& target, bool keepExisting)
{
    // ImportFolder sets keepExisting when the file had a problem entry, so a leftover that could
    // not be deleted is reported instead of overwritten.
    if (QFileInfo::exists(target) && keepExisting)
        return QStringLiteral("a file of that name could not be removed earlier and is still there");
    // Opening the source first gives an unreadable file its own message and leaves the target
    // untouched.
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read");
    // An earlier copy stays until the new one is complete.
    if (const std::optional<QString> reason = platform::FileReplacement::CopyFrom(source, target))
        return QStringLiteral("the file cannot be copied: %1").arg(*reason);
    return {};
}

} // namespace

bool IsRefusedName(const QString& displayName)
{
    // The match is exact and covers the name without its extension: "PellomarPostnet" is refused,
    // "PellomarPostnet.ttf" would not match.
    static const QStringList refused{QStringLiteral("Pellomar39_S3"),      QStringLiteral("Pellomar39_HS3"),
                                     QStringLiteral("PellomarIND2of5_S3"), QStringLiteral("Pellomar128B_HS3"),
                                     QStringLiteral("PellomarI2of5_HS3"),  QStringLiteral("PellomarPostnet")};
    return refused.contains(displayName);
}

ImportReport ImportFolder(XSingleton& state, const QString& folder)
{
    ImportReport report;
    // Without the folder there is nowhere to copy to; an empty path would name the working folder.
    if (state.ImportedFontsFolder.isEmpty() || !QFileInfo(state.ImportedFontsFolder).isDir()) {
        report.failures << FontCatalogue::FolderName() + QStringLiteral(": the folder cannot be opened");
        return report;
    }
    const QDir target(state.ImportedFontsFolder);
    // The list is rebuilt from nothing, so fonts of an earlier import leave it even when the new
    // folder holds none. The folder test above comes first, so that a failure there keeps the old
    // list.
    state.ImportedFontsList.clear();
    // Subfolders are not searched. The sort order matters, since the earlier of two names
    // differing only in case wins, and text fonts fill their limit in this order.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString fileName = file.fileName();
        // suffix() comes without its dot, which is put back here so that displayName plus fileType
        // gives the file name again: "A.b.TTF" splits into "A.b" and ".TTF". The spelling is kept,
        // and only the test below ignores case.
        const QString fileType = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
        if (fileType.toLower() != QLatin1String(".ttf"))
            continue;
        const QString displayName = file.completeBaseName();
        if (!plainFileName(fileName) || displayName.isEmpty()) {
            report.failures << fileName + QStringLiteral(": the name cannot be used for a font file");
            continue;
        }
        const bool barcode = state.IsBarcodeFont(fileName);
        const bool allowedName = !IsRefusedName(displayName) && !XSingleton::ThisIsStandardFont(displayName)
                                 && !takenAlready(state.ImportedFontsList, displayName);
        // The limit applies to text fonts alone. Since the counter rises only after a font is
        // accepted, a file that fails later uses up no place. Files over the limit count as
        // skipped, not as failures.
        const bool asText = !barcode && report.textFonts < TextFontLimit && allowedName;
        const bool asBarcode = barcode && allowedName;
        if (!asText && !asBarcode) {
            report.skipped << fileName;
            continue;
        }
        // Checked before anything reads the content, so an oversized file is neither parsed nor
        // copied.
        if (file.size() > LargestFontFile) {
            report.failures << fileName + QStringLiteral(": the file is too large for a font");
            addProblem(state, displayName, fileType);
            continue;
        }

        auto font = std::make_shared<FontVO>();
        font->Name = displayName;
        font->FileType = fileType;
        // A family name the catalogue gives for the display name takes precedence, and the file is
        // read only when there is none.
        QString family = FontCatalogue::MarkedFamilyName(displayName);
        if (family.isEmpty())
            family = RawTypeFontName::GetFontName(platform::StorageFile(file.absoluteFilePath()),
                                                  QStringLiteral("TrueType"));
        if (family.isEmpty()) {
            report.failures << fileName + QStringLiteral(": no font name can be read from it");
            addProblem(state, displayName, fileType);
            continue;
        }
        font->ActualName = family;
        font->Description = QStringLiteral("File : ") + displayName + QStringLiteral(".ttf");

        // The old entry is taken out before the attempt; a failed copy or a font the engine
        // refuses puts one back. The result also decides whether copyInto may replace an existing
        // file.
        const bool hadProblem = removeProblem(state, fileName);
        // Only the file's own name is joined to the folder: nothing from the file's content or its folder.
        const QString copy = target.filePath(fileName);
        if (QFileInfo(copy).absolutePath() != target.absolutePath()) {
            report.failures << fileName + QStringLiteral(": the name cannot be used for a font file");
            continue;
        }
        if (const QString error = copyInto(file.absoluteFilePath(), copy, hadProblem); !error.isEmpty()) {
            report.failures << fileName + QStringLiteral(": ") + error;
            addProblem(state, displayName, fileType);
            continue;
        }
        // Registered now, so that the text panel lists and draws it without a restart; a file the font engine
        // refuses is taken back out.
        if (Rad::Iviru::XCanvas::FontFiles::FamiliesOf(copy).isEmpty()) {
            QFile::remove(copy);
            report.failures << fileName + QStringLiteral(": the file is not a font that can be drawn");
            addProblem(state, displayName, fileType);
            continue;
        }
        state.ImportedFontsList.append(font);
        if (barcode)
            ++report.barcodeFonts;
        else
            ++report.textFonts;
    }
    // Refreshed after the loop, once the font list is final, and before ImportMessage reads the
    // separate text and barcode lists.
    state.SetupGotAdditionalBarcodeFonts();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
    if (!ProblematicFontsFile::Write(state))
        report.failures << ProblematicFontsFile::FileName() + QStringLiteral(": the list could not be written");
    return report;
}

QString ImportMessage(const XSingleton& state, const ImportReport& report)
{
    // With 3 text and 2 barcode fonts the text starts "3 Text Fonts and 2 Barcode Fonts"; without
    // barcode fonts it gives one total. Skipped files are not mentioned, only failures.
    const qsizetype text = state.ImportedFontsListMinusBarcode.size();
    const qsizetype barcode = state.ImportedFontsListBarcodeOnly.size();
    QString message =
        barcode > 0 ? QString::number(text) + QStringLiteral(" Text Fonts and ") + QString::number(barcode)
                          + QStringLiteral(" Barcode Fonts imported successfully.")
                    : QString::number(state.ImportedFontsList.size()) + QStringLiteral(" Fonts imported successfully.");
    if (!report.failures.isEmpty())
        message += QStringLiteral("\n\nThese files could not be imported:\n") + report.failures.join(QLatin1Char('\n'));
    return message;
}

RemovalReport RemoveImportedFonts(XSingleton& state)
{
    RemovalReport report;
    // Old entries are dropped first, so that afterwards the list holds just the files this run
    // could not delete.
    state.ProblematicFontsList.clear();
    const QDir folder(state.ImportedFontsFolder);
    // QDir takes an empty path as the working directory, so without the first test the loop would
    // delete font files there.
    if (!state.ImportedFontsFolder.isEmpty() && folder.exists()) {
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString type = file.suffix().toLower();
            if (type != QLatin1String("ttf") && type != QLatin1String("otf"))
                continue;
            const QString displayName = file.completeBaseName();
            if (!QFile::remove(file.absoluteFilePath())) {
                addProblem(state, displayName, QLatin1Char('.') + file.suffix());
                report.failed << file.fileName();
            }
            // The entry goes even when the deletion failed, so a file that is still on disk is no
            // longer offered as a font. One match is enough, because the import accepts no name
            // twice.
            for (qsizetype i = 0; i < state.ImportedFontsList.size(); ++i) {
                if (state.ImportedFontsList.at(i) && state.ImportedFontsList.at(i)->Name == displayName) {
                    state.ImportedFontsList.removeAt(i);
                    break;
                }
            }
        }
    }
    state.SetupGotAdditionalBarcodeFonts();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
    // An empty list is still a list: the start-up catalogue reads the file either way.
    report.problemFileWritten = ProblematicFontsFile::Write(state);
    return report;
}

QString RemovalMessage(const RemovalReport& report)
{
    if (report.failed.isEmpty())
        return QStringLiteral("Imported Fonts removed successfully.");
    return QStringLiteral("These imported fonts could not be removed:\n") + report.failed.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nThey stay out of the font lists until they can be deleted.");
}

} // namespace ApplicationSettings::FontImport
