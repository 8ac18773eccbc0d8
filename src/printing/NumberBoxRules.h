#pragma once
// What the three number boxes of the preview accept: the number of sheets (1 to 50), the start position on the
// first sheet (1 to the positions of a sheet) and the number of labels (so that start and count stay within 50
// sheets). Bad input is corrected in place; a count lowered to what one job holds says so.

#include <QString>

#include <optional>

namespace Rad::Iviru::XCanvas {

struct BoxCorrection {
    bool ignored = false; // an empty box: nothing happens
    int value = 1; // the accepted value
    std::optional<QString> ownText; // the corrected text of the edited box
    std::optional<QString> labelBoxText; // the start box bounds the label box to this text
    bool capped = false; // the count asked for was more than one job of MaxSheets sheets holds
};

class NumberBoxRules {
public:
    static constexpr int MaxSheets = 50;

    // A whole number: the text parses as a 32-bit signed integer.
    static std::optional<int> WholeNumber(const QString& text);

    static BoxCorrection SheetCount(const QString& text);
    // `labelText` is the label box's current text.
    static BoxCorrection StartPosition(const QString& text, const QString& labelText, int perPage);
    // `startText` is the start box's current text; when it holds no number, the start position last accepted
    // (`startSpecified`) bounds the count.
    static BoxCorrection LabelCount(const QString& text, const QString& startText, int startSpecified, int perPage);

    // The most labels that fit from start position s (1-based) on the positions of 50 sheets; at least 1.
    static int LabelLimit(int perPage, int s);
};

} // namespace Rad::Iviru::XCanvas
