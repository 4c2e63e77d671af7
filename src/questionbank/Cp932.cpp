#include "questionbank/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-16LE");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false and leaves `in` at the bad input on EILSEQ/EINVAL.
    bool run(char*& in, size_t& inLeft, std::vector<char>& out, size_t& used) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        for (;;) {
            if (out.size() - used < 16) out.resize(out.size() * 2 + 64);
            char* outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            const size_t rc = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            used = static_cast<size_t>(outPtr - out.data());
            if (rc != static_cast<size_t>(-1)) return true;
            if (errno == E2BIG) continue;
            return false;
        }
    }

  private:
    iconv_t handle_;
};

Converter& decoder() {
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

Converter& encoder() {
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

}  // namespace

namespace Cp932 {

QString decode(const char* data, qsizetype size) {
    if (size <= 0) return {};
    std::vector<char> out(static_cast<size_t>(size) * 2 + 64);
    size_t used = 0;
    char* in = const_cast<char*>(data);
    size_t inLeft = static_cast<size_t>(size);
    while (!decoder().run(in, inLeft, out, used)) {
        if (out.size() - used < 2) out.resize(out.size() * 2 + 64);
        out[used++] = static_cast<char>(0xFD);
        out[used++] = static_cast<char>(0xFF);
        ++in;
        --inLeft;
        if (inLeft == 0) break;
    }
    return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(used / 2));
}

QByteArray encode(const QString& text) {
    if (text.isEmpty()) return {};
    std::vector<char> out(static_cast<size_t>(text.size()) * 2 + 64);
    size_t used = 0;
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    while (!encoder().run(in, inLeft, out, used)) {
        if (out.size() - used < 1) out.resize(out.size() * 2 + 64);
        out[used++] = '?';
        // Skip the whole unmappable character, both halves of a surrogate pair included.
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                    (static_cast<unsigned char>(in[1]) << 8));
        const size_t skip = (unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4) ? 4 : 2;
        in += skip;
        inLeft -= skip;
        if (inLeft == 0) break;
    }
    return QByteArray(out.data(), static_cast<qsizetype>(used));
}

QString roundTrip(const QString& text) { return decode(encode(text)); }

namespace {

// What one character above ASCII becomes in code page 932, asked of iconv once per thread:
// 0 not yet asked, kNoRoundTrip when it does not read back as itself (a lone surrogate never
// does), else its single byte (never 0 above ASCII) or lead << 8 | trail (lead 0x81 or more).
constexpr std::uint16_t kNoRoundTrip = 0xFFFF;

std::uint16_t askIconv(char16_t unit) {
    const QString one(QChar{unit});
    const QByteArray bytes = encode(one);
    if (decode(bytes) != one) return kNoRoundTrip;
    if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                      static_cast<unsigned char>(bytes[1]));
}

std::uint16_t formOf(std::uint16_t* table, char16_t unit) {
    std::uint16_t& form = table[unit];
    if (form == 0) form = askIconv(unit);
    return form;
}

// Handed out as a plain pointer: the vector's own would be read again after every byte written.
std::uint16_t* forms() {
    thread_local std::vector<std::uint16_t> table(0x10000, 0);
    return table.data();
}

}  // namespace

bool roundTrips(QStringView text) {
    std::uint16_t* const table = forms();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) continue;
        if (formOf(table, unit) == kNoRoundTrip) return false;
    }
    return true;
}

std::optional<QByteArray> encodeIfRoundTrips(QStringView text) {
    std::uint16_t* const table = forms();
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {  // code page 932 keeps ASCII as it is
            *out++ = static_cast<char>(c.unicode());
            continue;
        }
        const std::uint16_t form = formOf(table, c.unicode());
        if (form == kNoRoundTrip) return std::nullopt;
        if (form > 0xFF) *out++ = static_cast<char>(form >> 8);
        *out++ = static_cast<char>(form & 0xFF);
    }
    bytes.truncate(out - bytes.constData());
    bytes.squeeze();
    return bytes;
}

}  // namespace Cp932
