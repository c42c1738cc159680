#pragma once

// A keyword query of each class that the search figures are given for.
namespace kv::bench {

struct Query {
    const char* name;
    const char* query;
};

inline constexpr Query kQueryClasses[] = {
    {"word", "beaker"},
    {"rare_word", "centrifuge"},
    {"and2", "glass beaker"},
    {"or2", "beaker or flask"},
    {"not2", "beaker not plastic"},
    {"and_or_not3", "glass (beaker or flask) not plastic"},
    {"wildcard", "micro*"},
    {"similar", "lamp"},
    {"plural", "battery"},
    {"phrase", "\"test tube\""},
    {"leading_wildcard", "*meter"},
    {"infix_wildcard", "*scop*"},
    {"not_phrase", "not \"test tube\""},
    {"wildcard_phrase", "\"*a* *e*\""},
    {"many_wildcards", "*a* or *e* or *i* or *o* or *u*"},
};

} // namespace kv::bench
