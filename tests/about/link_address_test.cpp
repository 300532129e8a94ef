#include "about/link_address.h"

#include <gtest/gtest.h>

namespace ostil::about {
namespace {

// The empty optional that every refused address yields.
const std::optional<std::string> kRefused;

TEST(LinkAddress, MailDraftKeepsTheSubjectAsOneHeaderValue) {
    struct Case {
        std::string address, subject;
        std::optional<std::string> expected;
    } cases[] = {
        {"support@example.com", "Inquiry on setting DoorPhone Ostil",
         "mailto:support@example.com?SUBJECT=Inquiry%20on%20setting%20DoorPhone%20Ostil"},
        {"first.last+tag@mail.example-host.org", "", "mailto:first.last+tag@mail.example-host.org?SUBJECT="},
        // UTF-8 bytes of the language's own texts.
        {"a@example.com", "Dotaz k nastavení", "mailto:a@example.com?SUBJECT=Dotaz%20k%20nastaven%C3%AD"},
        // A subject cannot add fields of its own.
        {"a@example.com", "Hi&attach=/etc/passwd", "mailto:a@example.com?SUBJECT=Hi%26attach%3D%2Fetc%2Fpasswd"},
        {"a@example.com?attach=/etc/passwd", "Hi", kRefused},
        {"a@example.com&cc=b@example.com", "Hi", kRefused},
        {"mailto:a@example.com", "Hi", kRefused},
        {"/usr/bin/xterm", "Hi", kRefused},
        {"a b@example.com", "Hi", kRefused},
        {"@example.com", "Hi", kRefused},
        {"a@", "Hi", kRefused},
        {"a@example..com", "Hi", kRefused},
        {"", "Hi", kRefused},
    };
    // Reserved characters in the subject, such as &, = and /, are encoded so they stay inside the
    // SUBJECT value. An address carrying ?, &, a scheme, a space or an incomplete domain is
    // refused outright.
    for (const Case& c : cases) EXPECT_EQ(mailLinkAddress(c.address, c.subject), c.expected) << c.address << " / " << c.subject;
}

TEST(LinkAddress, WebPageOnlyOverHttpWithAHost) {
    struct Case {
        std::string address;
        std::optional<std::string> expected;
    } cases[] = {
        {"https://example.com", "https://example.com"},
        {"HTTP://Example.com:8080/path?q=1#top", "HTTP://Example.com:8080/path?q=1#top"},
        {"https://example.com/our products/index.html", "https://example.com/our%20products/index.html"},
        {"www.example.com/contact", "http://www.example.com/contact"},
        {"https://", kRefused},
        {"https:///etc/passwd", kRefused},
        {"https://exa mple.com", kRefused},
        {"https://example.com/a\nb", kRefused},
        {"file:///etc/passwd", kRefused},
        {"javascript:alert(1)", kRefused},
        {"/usr/bin/xterm", kRefused},
        {"C:\\Windows\\notepad.exe", kRefused},
        {"example.com", kRefused},
        {"", kRefused},
    };
    // The scheme's case and any port, path, query or fragment are kept as given, and only spaces
    // are encoded. A newline, a non-http scheme, a file path and a bare host name without www are
    // refused.
    for (const Case& c : cases) EXPECT_EQ(webLinkAddress(c.address), c.expected) << c.address;
}

}  // namespace
}  // namespace ostil::about
