/*
 * Defines the key pair as Base64 text, split over several literals that the compiler joins without
 * any separator. The views point at literals, so they stay valid for the whole run.
 */
#include "HarnessKeys.h"

namespace Jovanta::Fuzz {

// Belongs to the private key below; replace both together, or they no longer form a pair.
const std::string_view HarnessKeys::publicKey =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC7+8j6VxSEJJK21Zdkyh5njxIgFs0J9pyxT8vA755S"
    "1eVNuOagyGVjsSIl/6e/UE2bxBMhzFuAdfyYVymGWLozOPtwC4zuyNmddK/4Vz0m/rpqE/NB7YgH5G/s"
    "uDwPDbD5DOQsVbdT6CurkJbW4XgDT2hehDsoyStccw0ZqM32KQIDAQAB";

// No literal may gain a space or a line break, as it would become part of the key text.
const std::string_view HarnessKeys::privateKey =
    "MIICNJJJKOKJjJF7+1x9PlYSAAU42Yoimo3meoEsVn5G6ewtZ8rJ641G3pHXoSkhqCExfWCc/0i/RS2b"
    "xBMhzFuAdfyYVymGWLozOPtwC4zuyNmddK/4Vz0m/rpqE/NB7YgH5G/suDwPDbD5DOQsVbdT6CurkJbW"
    "4XgDT2hehDsoyStccw0ZqM32KQIDAQABAoGBAKRBqOZeCrZAgtYxolzWY2TX1d2mLrlC/L3OXNqURgJZ"
    "lkiohRT+peFLWOxdDIWVtIqj9Je2yklgTzwKBWW3x9ISY/ddredoajZD1w3PG0jqyq9p5hJv3LeEWB4R"
    "7kWw/wqoRqL3K+37ALfuZafBs8wfKj9cMqtHTOn3NvhOheCVAkEA9bqbEYYM4zxA0U4lkmcpiApO84iC"
    "ajr9A06rAFwEVNtmjgql05obEnT2R3o7LhqjklwUdvgcqCSQNPFlIj2j7wJBAMPXSAeUfyuTCoHJCduC"
    "c2cNVOnYFtWZ5GgQHqEoyDyCB7avKrjRxzJI18G1U6vWqG2Vjm8n0yBi7G3iV7L6D2cCQQChiNwrdt29"
    "+3v4m9CjH2Hz5iLkgRaKUuDEbdCH2fWW+uu98E32flXRmkXT0wxYUHa63gEt/AiKmA6cXxvGmJLNAkBg"
    "YUmMmXNAgZvxJXxZcEjVFYWNlBAgzRzQbeZ1D7oDtUaQjIJs9KigwaKVLWThM8IuNCUl5SaNUMHkjjj0"
    "1wXPAkBPiB7uJ+qbFRuBhCMcefr7+DNCJMLJkfkbLIn9soYeIdiOKHXe7DoVu0SrRtdr3/rcH/9oHxpd"
    "CoVgcTwN0mdd";

} // namespace Jovanta::Fuzz
