#pragma once
// GS1 DataBar Expanded, single row: GS1 element strings written "(AI)data(AI)data...", compacted into 12-bit
// symbol characters and drawn as pairs of characters around finder patterns, 4 to 22 symbol characters.

#include "DataBarCommon.h"

#include "barcode/GlyphText.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Net::Pellomar::Barcode {

class GS1DatabarExpanded : public DataBarEncoder {
public:
    // The glyph string, or empty when the data breaks a rule of the symbology (see getError) or cannot be
    // read as element strings. linkageFlag 1 marks a composite component.
    QString encode(const QString& data, int linkageFlag);
    QString mcode(const QString& data, int linkageFlag);
    QString getError() const { return errorMsg; }

    // Keeps the characters element strings can hold: digits, letters, ! " % & ' ( ) * + , - . / : ; < = > ? _
    // { } and space. In data, { and } stand for ( and ).
    QString filterInput(const QString& text) const;

    // Reads the element strings of a filtered text, chooses the encodation method and fills the data
    // characters (or the error); returns the human-readable text.
    QString encodationMethod(const QString& text);

    // The AI texts (with parentheses) and their data, in input order; false when a ( has no closing ) or
    // there are more element strings than the symbol can list.
    bool findPatternData(const QString& text);

    // 1 when every character of the AI text equals the pattern's there or the pattern has x there, else 0.
    static int matchAI(const QString& ai, const QString& pattern);

    // Finder sequence row and finder count for a symbol of numSegments symbol characters.
    static int getFinderPatternIndex(int numSegments);
    static int getNumFinder(int numSegments);
    // Widths of the finder named "A1" to "F2"; any other name gives those of A1.
    static const std::array<int, 5>& getFinderPatterns(const QString& name);
    // Checksum weights of the character on one side of a finder, named like "B2 Left".
    static const std::array<int, 8>& getCheckSumWeights(const QString& name);

    // Table form: odd 1 for the odd elements, 0 for the even ones; modules 17.
    void getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const;
    using DataBarEncoder::getGS1widths;

    static QString onlyNumeric(const QString& text) { return DataBarCommon::filterDigits(text); }
    static QString Right(const QString& text, int n) { return text.right(n); }
    static void SetAt(QString& text, int position, QChar c);

    // Where, from each position of a text to compact, the next character without an alphanumeric code and the
    // next one that is neither a digit nor FNC1 stand (the text's size when none follows), found in one
    // backward pass, so that the encodation states look ahead in constant time.
    class Lookahead {
    public:
        explicit Lookahead(QStringView text);
        Lookahead(const Lookahead&) = delete;
        Lookahead& operator=(const Lookahead&) = delete;
        // Every one of the `count` characters from `position` (fewer at the end) has an alphanumeric code.
        bool alphanumericWithin(qsizetype position, qsizetype count) const
        {
            return m_nextIso[position] >= std::min(m_size, position + count);
        }
        // Only digits and FNC1 from `position` to the end.
        bool numericToEnd(qsizetype position) const { return m_nextNonNumeric[position] == m_size; }

    private:
        // Texts up to this size (every one mcode passes on) keep their tables on the stack, uninitialised.
        static constexpr qsizetype kInline = 256;
        qsizetype m_size;
        std::array<qsizetype, kInline + 1> m_inlineIso;
        std::array<qsizetype, kInline + 1> m_inlineNonNumeric;
        std::vector<qsizetype> m_long;
        qsizetype* m_nextIso;
        qsizetype* m_nextNonNumeric;
    };

    // Results of the last encodation.
    int numData() const { return m_numData; }
    int numSegments() const { return m_numSegments; }
    std::span<const qint64> datachar() const { return std::span<const qint64>(m_datachar).first(m_numData); }

    static constexpr int kMaximumAIs = 30;
    static constexpr int kMaximumInput = 200;
    static constexpr int kMinimumDataCharacters = 3;
    static constexpr int kMaximumDataCharacters = 21;

    // The Expanded character set (17 modules, values 0 to 4191); column 3 holds T_even.
    static constexpr std::array<DataBarWidthGroup, 5> WIDTH17_4_1{{
        {0, 347, 4, 12, 4, 7, 0},
        {348, 1387, 20, 10, 4, 5, 0},
        {1388, 2947, 52, 8, 4, 4, 0},
        {2948, 3987, 104, 6, 4, 3, 0},
        {3988, 4191, 204, 4, 4, 1, 0},
    }};
    static constexpr std::array<DataBarWidthGroup, 5> WIDTH17_4_0{{
        {0, 347, 4, 5, 4, 2, 1},
        {348, 1387, 20, 7, 4, 4, 1},
        {1388, 2947, 52, 9, 4, 5, 1},
        {2948, 3987, 104, 11, 4, 6, 1},
        {3988, 4191, 204, 13, 4, 8, 1},
    }};
    // CHECKSUMEXPANDED0 to CHECKSUMEXPANDED22: the weights of "A1 Right", "A2 Left", ... "F2 Right".
    static constexpr std::array<std::array<int, 8>, 23> CHECKSUMEXPANDED = dataBarChecksumWeights<23, 8>(211);
    static constexpr std::array<int, 5> A1{1, 8, 4, 1, 1}, A2{1, 1, 4, 8, 1};
    static constexpr std::array<int, 5> B1{3, 6, 4, 1, 1}, B2{1, 1, 4, 6, 3};
    static constexpr std::array<int, 5> C1{3, 4, 6, 1, 1}, C2{1, 1, 6, 4, 3};
    static constexpr std::array<int, 5> D1{3, 2, 8, 1, 1}, D2{1, 1, 8, 2, 3};
    static constexpr std::array<int, 5> E1{2, 6, 5, 1, 1}, E2{1, 1, 5, 6, 2};
    static constexpr std::array<int, 5> F1{2, 2, 9, 1, 1}, F2{1, 1, 9, 2, 2};
    // Row k: the k + 2 finders of a symbol with k + 2 finder patterns.
    static constexpr std::array<std::array<const char*, 11>, 10> FINDERPATTERN{{
        {"A1", "A2"},
        {"A1", "B2", "B1"},
        {"A1", "C2", "B1", "D2"},
        {"A1", "E2", "B1", "D2", "C1"},
        {"A1", "E2", "B1", "D2", "D1", "F2"},
        {"A1", "E2", "B1", "D2", "E1", "F2", "F1"},
        {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "D2"},
        {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "E2", "E1"},
        {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "E2", "F1", "F2"},
        {"A1", "A2", "B1", "B2", "C1", "D2", "D1", "E2", "E1", "F2", "F1"},
    }};

private:
    enum class State { Numeric, Alpha, ISO646 };
    // A GTIN of 14 digits in a buffer of its own.
    using Gtin = std::array<char16_t, 14>;

    // The element strings of `text` as views into it: valid while `text` is.
    bool parseElements(QStringView text);
    QString encodationMethodOf(QStringView text);
    std::optional<QString> compressedEncodation();
    std::optional<QString> fixedWeightEncodation(const char* methodField, int limit, int offset);
    std::optional<QString> fixLength8Encodation(int dateAndWeightKind);
    std::optional<QString> priceEncodation(bool withCurrency);
    bool variableLengthEncodation(const char* methodField, const DataBarBits& fixedBits, QStringView generalPurpose);
    void generalPurposeText(int firstElement, GlyphText& text) const;
    Gtin expandedGtin() const;
    // The GTIN with the check digit of its first 13 digits.
    static Gtin shownGtin(Gtin gtin);
    void gtinBits(const Gtin& gtin, DataBarBits& bits) const;
    void dataCompaction(QStringView text);
    void numericEncodation(QStringView text);
    void alphaEncodation(QStringView text, const Lookahead& ahead);
    void ISO646Encodation(QStringView text, const Lookahead& ahead);
    void pad(int length);
    bool besideFnc1(QChar encoded, QStringView text);
    bool NextTwoNumeric(QStringView text, int position) const;
    void fillDataCharacters(const DataBarBits& bits);
    QString buildSymbol();

    int m_x = 0;
    // The text findPatternData was given, which `patterns` and `patData` view.
    QString m_text;
    std::array<QStringView, kMaximumAIs> patterns;
    std::array<QStringView, kMaximumAIs> patData;
    int patternCounter = 0;
    int m_numData = 0;
    int m_numSegments = 0;
    std::array<qint64, kMaximumDataCharacters + 1> m_datachar{};
    State state = State::Numeric;
    DataBarBits compactionResult;
    DataBarBits encodationResult;
    QString errorMsg;
    int linkageFlag = 0;
    bool m_failed = false;
};

} // namespace Net::Pellomar::Barcode
