#pragma once
// The addresses the About window's links open. Both come from the language file,
// so only what is plainly a mail draft or a web page is ever opened: never a file,
// a program or an address of another kind.
#include <optional>
#include <string>

namespace ostil::about {

// "mailto:" + address + "?SUBJECT=" + subject. The subject is percent-encoded as a
// mail address's header value (blanks as %20, UTF-8 bytes and reserved characters
// as %XX), so it cannot end itself and add further fields (an attachment, say).
// None when the address is not a plain e-mail address.
std::optional<std::string> mailLinkAddress(const std::string& mailAddress, const std::string& subject);

// An http: or https: address with a host, blanks as %20; a bare "www." host name is
// taken as an http: address. None for anything else.
std::optional<std::string> webLinkAddress(const std::string& address);

// Letters, digits and ". _ + -" before the "@", host-name labels after it.
bool isPlainMailAddress(const std::string& address);

}  // namespace ostil::about
