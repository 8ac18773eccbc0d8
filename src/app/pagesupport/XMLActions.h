#pragma once
// Bases of actions that read or write an XML document kept in the local application folder.

#include "app/pagesupport/XAction.h"

#include "platform/StorageFile.h"

#include <QDomDocument>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace Rad::Iviru::Action {

class FileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that is not well-formed XML, or declares a document type.
class XmlLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The existing file `fileName` of the local application folder, or of its subfolder `folderName` when that
// is not null. Creates nothing. Throws FileNotFoundError when the folder or the file is missing, and
// std::invalid_argument when a name is not the name of one entry (empty, "." or "..", or with a separator).
platform::StorageFile GetPackagedFile(const QString& folderName, const QString& fileName);

class BaseOpenXMLAction : public BaseAction {
public:
    // Reads the file (see GetPackagedFile) into xmlDoc and then calls doSetup. Throws what GetPackagedFile
    // throws, and XmlLoadError; xmlDoc is unchanged then and doSetup is not called.
    void Load(const QString& subfolder, const QString& filename);

protected:
    BaseOpenXMLAction() = default;
    // Called once a document has been loaded into xmlDoc.
    virtual void doSetup() = 0;

    QDomDocument xmlDoc; // null until loaded

private:
    void LoadXml(const platform::StorageFile& file);
};

class BaseWriteXMLAction : public BaseAction {
protected:
    BaseWriteXMLAction() = default;

    QDomDocument xmlDoc;
};

class BaseOpenXMLActionAsync : public BaseActionAsync {
protected:
    BaseOpenXMLActionAsync() = default;
};

class BaseWriteXMLActionAsync : public BaseActionAsync {
protected:
    BaseWriteXMLActionAsync() = default;

    std::int32_t fileIndicator = 0;
};

} // namespace Rad::Iviru::Action
