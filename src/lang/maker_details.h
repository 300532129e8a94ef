#pragma once
// Our own neutral entries for the maker's details, built into both programs'
// language lists (the shipped language files carry the same).
namespace ostil::lang {

inline constexpr const char* kMakerCompany = "Door Phone Systems";
inline constexpr const char* kMakerStreet = "1 Example Street";
inline constexpr const char* kMakerCity = "Example City";
inline constexpr const char* kMakerPostcode = "000 00";
inline constexpr const char* kMakerMail = "support@example.com";
inline constexpr const char* kMakerWebShown = "www.example.com";
inline constexpr const char* kMakerWebAddress = "https://example.com";

}  // namespace ostil::lang
