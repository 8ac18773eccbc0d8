#pragma once
// Screenshots and dumps the tests keep for a person to look at: all in the build tree's artefacts folder,
// wherever the test program was started from, so that no run leaves pictures in the working folder.

#include <QString>

namespace testsupport {

// The artefacts folder of the build tree, made when missing.
QString ArtefactsFolder();

// The path of the artefact `name` (a plain file name) in that folder.
QString ArtefactPath(const QString& name);

} // namespace testsupport
