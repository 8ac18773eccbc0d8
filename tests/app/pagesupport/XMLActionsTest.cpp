/*
 * Covers actions that run code or load an XML file, and the lookup of packaged files that loading
 * depends on. Small subclasses record what the base classes call: Execute and ExecuteAsync lead to
 * doExecute, and Load fills xmlDoc before it calls doSetup. The fixture provides a local folder,
 * and files written there are what GetPackagedFile and Load find.
 */
#include "app/pagesupport/XMLActions.h"

#include "PageSupportTesting.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Rad::Iviru::Action;

namespace {

class ReadNames : public BaseOpenXMLAction {
public:
    // Counts the doSetup calls, so a test can tell that a failed load did not get that far.
    int setups = 0;
    QStringList names;
    bool loaded() const { return !xmlDoc.isNull(); }

protected:
    void doExecute() override {}
    void doSetup() override
    {
        ++setups;
        // Starts afresh, so loading a second document would not add to the names of the first.
        names.clear();
        const QDomNodeList list = xmlDoc.elementsByTagName(QStringLiteral("name"));
        for (int i = 0; i < list.size(); ++i)
            names << list.at(i).toElement().text();
    }
};

class Counting : public BaseAction {
public:
    int runs = 0;

protected:
    void doExecute() override { ++runs; }
};

class Producing : public BaseActionAsync {
public:
    // Made in advance so that a test can check that ExecuteAsync returns this very object.
    std::shared_ptr<Rad::Iviru::Value::ValueObject> result = std::make_shared<Rad::Iviru::Value::ValueObject>();
    bool fail = false;

protected:
    std::shared_ptr<Rad::Iviru::Value::ValueObject> doExecute() override
    {
        if (fail)
            throw std::runtime_error("could not");
        return result;
    }
};

class Actions : public ::testing::Test {
protected:
    // Creates missing parent folders, so "sub/deeper/file.xml" works in a fresh folder. The bytes
    // are on disk when it returns, as the file is closed when it goes out of scope.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = QDir(folder.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    pagesupporttest::LocalFolder folder;
};

} // namespace

TEST_F(Actions, ExecuteRunsTheActionAndExecuteAsyncHandsOnItsResultOrFailure)
{
    Counting counting;
    XAction& action = counting;
    action.Execute();
    EXPECT_EQ(counting.runs, 1);

    Producing producing;
    XActionAsync& asyncAction = producing;
    EXPECT_EQ(asyncAction.ExecuteAsync(), producing.result);
    producing.fail = true;
    EXPECT_THROW(asyncAction.ExecuteAsync(), std::runtime_error);
}

TEST_F(Actions, PackagedFilesComeFromTheLocalFolderOrOneOfItsSubfolders)
{
    write(QStringLiteral("top.xml"), "<a/>");
    write(QStringLiteral("sub/inner.xml"), "<a/>");
    write(QStringLiteral("sub/deeper/file.xml"), "<a/>");
    // A null folder name stands for the local folder itself.
    EXPECT_EQ(GetPackagedFile(QString(), QStringLiteral("top.xml")).Path(),
              QDir(folder.path()).filePath(QStringLiteral("top.xml")));
    EXPECT_EQ(GetPackagedFile(QStringLiteral("sub"), QStringLiteral("inner.xml")).Name(), QStringLiteral("inner.xml"));

    struct Case {
        QString folderName;
        QString fileName;
        bool invalidName; // else missing
    };
    // A name of the wrong form gives std::invalid_argument; a proper name with no such file gives
    // FileNotFoundError. "sub/deeper" with "file.xml" leads to a file that exists, so it is
    // refused for its form: a folder name may be only one level.
    const Case cases[] = {
        {QString(), QStringLiteral("missing.xml"), false},
        {QStringLiteral("nowhere"), QStringLiteral("top.xml"), false},
        {QStringLiteral("sub"), QStringLiteral("top.xml"), false},
        {QString(), QStringLiteral("sub"), false}, // a folder is no file
        {QStringLiteral("top.xml"), QStringLiteral("x"), false}, // a file is no folder
        {QStringLiteral("sub/deeper"), QStringLiteral("file.xml"), true},
        {QStringLiteral(".."), QStringLiteral("top.xml"), true},
        {QStringLiteral("sub"), QStringLiteral("../top.xml"), true},
        {QStringLiteral(""), QStringLiteral("top.xml"), true},
        {QString(), QStringLiteral(""), true},
    };
    for (const Case& c : cases) {
        if (c.invalidName)
            EXPECT_THROW(GetPackagedFile(c.folderName, c.fileName), std::invalid_argument)
                << c.folderName.toStdString() << '/' << c.fileName.toStdString();
        else
            EXPECT_THROW(GetPackagedFile(c.folderName, c.fileName), FileNotFoundError)
                << c.folderName.toStdString() << '/' << c.fileName.toStdString();
    }
}

TEST_F(Actions, LoadReadsTheDocumentAndThenSetsUp)
{
    // "&amp;" is built into XML and needs no declaration, so it is accepted and read as "&".
    write(QStringLiteral("lists/names.xml"),
          "<?xml version=\"1.0\"?><names><name>Ann</name><name>Bo &amp; Co</name></names>");
    ReadNames action;
    EXPECT_FALSE(action.loaded());
    action.Load(QStringLiteral("lists"), QStringLiteral("names.xml"));
    EXPECT_EQ(action.setups, 1);
    // The names are collected in doSetup, so finding them shows that the document was in place by
    // then. The extra parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(action.names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bo & Co")}));
}

TEST_F(Actions, AFileThatIsMissingOrNoPlainXmlIsNotLoaded)
{
    write(QStringLiteral("broken.xml"), "<names><name>Ann</names>");
    // This file and the next are well-formed, but one declares an entity and the other points to
    // an outside DTD. Load refuses both, just like the broken one.
    write(QStringLiteral("entity.xml"), "<!DOCTYPE names [<!ENTITY who \"Ann\">]><names><name>&who;</name></names>");
    write(QStringLiteral("external.xml"), "<!DOCTYPE names SYSTEM \"names.dtd\"><names/>");
    ReadNames action;
    EXPECT_THROW(action.Load(QString(), QStringLiteral("absent.xml")), FileNotFoundError);
    for (const char* name : {"broken.xml", "entity.xml", "external.xml"})
        EXPECT_THROW(action.Load(QString(), QString::fromLatin1(name)), XmlLoadError) << name;

    // A named pipe is no packaged file, and elements nested past the depth limit are refused before a DOM
    // is built.
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(action.Load(QString(), QStringLiteral("pipe.xml")), FileNotFoundError);
    // The elements are left open, so a parser meets all 200,000 levels before the end of the file
    // shows that they are not closed.
    QByteArray deep;
    for (int i = 0; i < 200'000; ++i)
        deep += "<a>";
    write(QStringLiteral("deep.xml"), deep);
    EXPECT_THROW(action.Load(QString(), QStringLiteral("deep.xml")), XmlLoadError);

    // One action went through all the failures, so none of them ran the setup or left a document
    // behind.
    EXPECT_EQ(action.setups, 0);
    EXPECT_FALSE(action.loaded());
}
