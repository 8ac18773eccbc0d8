#pragma once
// Entries of the panels' choice lists: each is just a name.

#include "app/state/ValueObject.h"

#include <QString>

namespace Rad::Iviru::Value {

class NamedItemVO : public ValueObject {
public:
    NamedItemVO() = default;
    explicit NamedItemVO(QString name) : Name(std::move(name)) {}

    QString Name;
};

// Font and point sizes: the name is the size in decimal.
class SizeVO : public NamedItemVO {
public:
    explicit SizeVO(int size) : NamedItemVO(QString::number(size)) {}
};

// The barcode panel's symbologies, QR levels and masks and the text types are built without a name and named
// afterwards; the others are built from their name.
class BarcodeVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class ECCVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class MaskVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class TextTypeVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class ClipArtCatNameVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class FillStyleVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class GradientDirectionVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class UnitNameVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariableFieldNameVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariableLengthVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariablePaddingVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariableSheetVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariableStepOperationVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};
class VariableTypeVO : public NamedItemVO {
public:
    using NamedItemVO::NamedItemVO;
};

} // namespace Rad::Iviru::Value
