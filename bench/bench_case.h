#pragma once

// A generated case in the export's layout, for the benchmarks: `scale` times a block of repeated
// elements (320 gives about 1.15 MB; 1 gives a typical case of a few kilobytes).

#include <string>

#include "core/text_codec.h"

namespace corvane {

inline void Leaf(std::string& out, const char* name, const std::string& value) {
  out += "<";
  out += name;
  out += ">";
  out += value;
  out += "</";
  out += name;
  out += ">\n";
}

// A case in the export's layout with `scale` times a block of repeated elements.
inline std::string MakeCase(const std::string& id, int scale) {
  std::string m;
  m += "<ichicsr lang=\"ja\">\n<ichicsrmessageheader>\n";
  Leaf(m, "messagetype", "ichicsr");
  Leaf(m, "messagenumb", "BENCH-" + id);
  m += "</ichicsrmessageheader>\n<safetyreport>\n";
  Leaf(m, "safetyreportversion", "1");
  Leaf(m, "safetyreportid", id);
  Leaf(m, "primarysourcecountry", "JP");
  Leaf(m, "reporttype", "1");
  Leaf(m, "serious", "1");
  m += "<primarysource>\n";
  Leaf(m, "reporterfamilyname", "山田");
  Leaf(m, "qualification", "1");
  m += "</primarysource>\n<sender>\n";
  Leaf(m, "senderorganization", "デモ製薬株式会社");
  m += "</sender>\n<patient>\n";
  Leaf(m, "patientinitial", "K.T.");
  Leaf(m, "patientsex", "2");
  for (int i = 1; i <= 2 * scale; ++i) {
    m += "<medicalhistoryepisode>\n";
    Leaf(m, "patientepisodename", "10022437");
    Leaf(m, "patientmedicalcomment", "既往歴" + std::to_string(i) + "：睡眠導入剤を頓用。");
    m += "</medicalhistoryepisode>\n";
  }
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<reaction>\n";
    Leaf(m, "primarysourcereaction", "発疹（体幹部から四肢にかけて）" + std::to_string(i));
    Leaf(m, "reactionmeddrallt", "10037087");
    Leaf(m, "reactionmeddrapt", "10037087");
    Leaf(m, "reactionstartdateformat", "102");
    Leaf(m, "reactionstartdate", "20240405");
    Leaf(m, "reactionoutcome", "1");
    m += "</reaction>\n";
  }
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<test>\n";
    Leaf(m, "testname", "AST");
    Leaf(m, "testresult", std::to_string(30 + i % 50));
    Leaf(m, "testunit", "IU/L");
    m += "</test>\n";
  }
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<drug>\n";
    Leaf(m, "drugcharacterization", i == 1 ? "1" : "2");
    Leaf(m, "medicinalproduct", "1149019F1");
    Leaf(m, "drugdosagetext", "1回60mg 1日3回 毎食後");
    Leaf(m, "drugadministrationroute", "048");
    Leaf(m, "drugstartdate", "20240401");
    for (int s = 1; s <= 2; ++s) {
      m += "<activesubstance>\n";
      Leaf(m, "activesubstancename", "コルバプロフェン" + std::to_string(s));
      m += "</activesubstance>\n";
    }
    m += "<drugreactionrelatedness>\n";
    Leaf(m, "drugreactionasses", "10037087");
    Leaf(m, "drugresult", "関連あり");
    m += "</drugreactionrelatedness>\n</drug>\n";
  }
  m += "<summary>\n<narrativeincludeclinical>";
  for (int i = 0; i < scale; ++i) {
    m += "4月5日、体幹部に発疹が出現し、頭痛を伴った。本剤の投与を中止し経過を観察した。\n";
  }
  m += "以上。</narrativeincludeclinical>\n</summary>\n</patient>\n</safetyreport>\n</ichicsr>\n";
  std::string crlf;
  crlf.reserve(m.size() + m.size() / 16);
  for (char c : m) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return core::EncodeFromUtf8(crlf, core::Encoding::kCp932);
}

}  // namespace corvane
