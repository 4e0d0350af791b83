/*
 * Holds a whole file in memory and walks it with one cursor, pos_, which stops at end_: the first
 * Ctrl-Z byte, or the size when there is none. readInteger, skipLine and readText all move that
 * one cursor, so the order of the calls decides which bytes each of them sees.
 */
#include "TextReader.h"

#include "AnsiCodec.h"
#include "GrivloError.h"
#include "SafeFile.h"

namespace {

constexpr char CtrlZ = 0x1A;
constexpr qsizetype MaxTokenLength = 32;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TextReader::TextReader(const QString& path, qint64 maxBytes)
    : TextReader(SafeFile::readAll(path, maxBytes))
{ }

TextReader::TextReader(QByteArray content)
    : data_(std::move(content))
{
    // Bytes after the first 1A stay in data_, but no loop reaches them, since every loop stops at
    // end_.
    const qsizetype eof = data_.indexOf(CtrlZ);
    end_ = eof < 0 ? data_.size() : eof;
}

bool TextReader::parseInteger(QByteArrayView token, qint32& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    int base = 10;
    // A sign may come before the hex mark: "-$10" gives -16.
    if (i < token.size() && (token[i] == '$' || token[i] == 'x' || token[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < token.size() && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= token.size())
        return false;

    // Accumulated as a magnitude so that -2147483648 fits.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 magnitude = 0;
    for (; i < token.size(); ++i) {
        const int digit = hexDigit(token[i]);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Checked at each digit, so the magnitude never grows far: "2147483648" fails, while
        // "-2147483648" fits.
        if (magnitude > limit)
            return false;
    }
    value = qint32(negative ? -magnitude : magnitude);
    return true;
}

qint32 TextReader::readInteger()
{
    while (pos_ < end_ && quint8(data_[pos_]) <= 32)
        ++pos_;
    const qsizetype start = pos_;
    // A token longer than 32 bytes is cut there, and its rest becomes the next call's token.
    while (pos_ < end_ && pos_ - start < MaxTokenLength && quint8(data_[pos_]) > 32)
        ++pos_;
    // Only whitespace, or nothing, was left before end_.
    if (pos_ == start)
        return 0;
    qint32 value = 0;
    if (!parseInteger(QByteArrayView(data_).sliced(start, pos_ - start), value))
        throw GrivloError(QStringLiteral("Invalid numeric input"));
    return value;
}

void TextReader::skipLine()
{
    while (pos_ < end_) {
        if (data_[pos_++] == '\n')
            return;
    }
}

QString TextReader::readText()
{
    // The line's bytes are taken a run at a time, between the lone CRs that
    // are no part of its text.
    QByteArray text;
    qsizetype run = pos_;
    while (pos_ < end_) {
        const char c = data_[pos_];
        if (c == '\n')
            break;
        if (c == '\r') {
            if (pos_ + 1 < end_ && data_[pos_ + 1] == '\n')
                break;
            // "a\rb\r\n" gives "ab", and pos_ is left on the CR of the CR LF.
            text.append(data_.constData() + run, pos_ - run);
            run = ++pos_; // a lone CR is no part of the text
            continue;
        }
        ++pos_;
    }
    text.append(data_.constData() + run, pos_ - run);
    return AnsiCodec::decode(text);
}
