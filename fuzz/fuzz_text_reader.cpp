// TextReader against a reference reader written from its header alone.
//
// Input: one byte N, then N operation bytes (0 readInteger, 1 skipLine,
// 2 readText, modulo 3), then the file. Both readers run the operations over
// the same file and must agree on every value, on the end of the file, and on
// which readInteger is "Invalid numeric input"; after such an error the
// operations stop, since where the reader then stands is nobody's business.
// parseInteger is also compared directly on the whole file as one token,
// which reaches tokens readInteger never forms (blanks inside, any length).
//
// The reference is deliberately built differently from TextReader: it works
// on std::string, cuts a line at the next LF before looking at CRs, and
// leaves the digits to std::from_chars.
#include "FuzzSupport.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
#include "Limits.h"
#include "TextReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A 32-bit integer in decimal or hexadecimal ("$", "x", "X", "0x", "0X")
// after an optional sign; nothing else may be in the token.
std::optional<qint32> referenceParse(std::string_view token)
{
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    int base = 10;
    if (token.starts_with("0x") || token.starts_with("0X")) {
        base = 16;
        token.remove_prefix(2);
    } else if (token.starts_with('$') || token.starts_with('x') || token.starts_with('X')) {
        base = 16;
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    // from_chars takes no sign and no prefix for an unsigned type, so a
    // second sign or prefix stops it short of the end.
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), magnitude, base);
    if (error != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
        return std::nullopt;
    return qint32(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude));
}

class ReferenceReader
{
public:
    explicit ReferenceReader(std::string bytes)
        : text_(std::move(bytes))
    {
        const auto ctrlZ = text_.find('\x1A');
        if (ctrlZ != std::string::npos)
            text_.resize(ctrlZ);
    }

    bool atEnd() const { return pos_ >= text_.size(); }

    // nullopt for "Invalid numeric input".
    std::optional<qint32> readInteger()
    {
        while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ')
            ++pos_;
        std::string token;
        while (pos_ < text_.size() && token.size() < 32 && static_cast<unsigned char>(text_[pos_]) > ' ')
            token += text_[pos_++];
        if (token.empty())
            return 0;
        return referenceParse(token);
    }

    void skipLine()
    {
        const auto lf = text_.find('\n', pos_);
        pos_ = lf == std::string::npos ? text_.size() : lf + 1;
    }

    std::string readText()
    {
        const auto lf = text_.find('\n', pos_);
        std::string line;
        if (lf == std::string::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, lf - pos_);
            pos_ = lf;
            if (!line.empty() && line.back() == '\r') { // CR LF: the CR is the line end, left unread
                line.pop_back();
                --pos_;
            }
        }
        std::erase(line, '\r');
        return line;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t operationCount = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* operations = data + 1;
    const QByteArray file = Fuzz::input(data + 1 + operationCount, size - 1 - operationCount);

    qint32 parsed = 0;
    const bool parsedOk = TextReader::parseInteger(QByteArrayView(file), parsed);
    const std::optional<qint32> expectedParse = referenceParse(std::string_view(file.constData(), file.size()));
    if (parsedOk != expectedParse.has_value() || (parsedOk && parsed != *expectedParse))
        Fuzz::fail("parseInteger of the whole file: %s %d, the reference: %s %d", parsedOk ? "ok" : "refused", parsed,
                   expectedParse ? "ok" : "refused", expectedParse.value_or(0));

    Fuzz::writeSlotFile(file);
    TextReader reader(Fuzz::slotFileOnDisk(), Limits::MaxSlotFileBytes);
    ReferenceReader reference(file.toStdString());
    for (std::size_t i = 0; i < operationCount; ++i) {
        if (reader.atEnd() != reference.atEnd())
            Fuzz::fail("before operation %zu, atEnd is %d, the reference says %d", i, reader.atEnd(),
                       reference.atEnd());
        const int operation = operations[i] % 3;
        switch (operation) {
        case 0: {
            const std::optional<qint32> expected = reference.readInteger();
            std::optional<qint32> actual;
            try {
                actual = reader.readInteger();
            } catch (const GrivloError& e) {
                if (e.message() != QLatin1String("Invalid numeric input"))
                    Fuzz::fail("readInteger raised \"%s\"", e.what());
            }
            if (actual != expected)
                Fuzz::fail("operation %zu: readInteger gave %s %d, the reference %s %d", i, actual ? "" : "an error",
                           actual.value_or(0), expected ? "" : "an error", expected.value_or(0));
            if (!actual)
                return 0;
            break;
        }
        case 1:
            reader.skipLine();
            reference.skipLine();
            break;
        default: {
            const QString actual = reader.readText();
            const std::string expected = reference.readText();
            if (actual != AnsiCodec::decode(QByteArray::fromStdString(expected)))
                Fuzz::fail("operation %zu: readText gave %lld characters, the reference %zu bytes", i,
                           static_cast<long long>(actual.size()), expected.size());
            break;
        }
        }
    }
    if (reader.atEnd() != reference.atEnd())
        Fuzz::fail("after the operations, atEnd is %d, the reference says %d", reader.atEnd(), reference.atEnd());
    return 0;
}
