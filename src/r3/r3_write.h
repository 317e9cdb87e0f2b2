#pragma once

#include <libxml/tree.h>

#include "r3/leaf_io.h"
#include "r3/r2_case.h"

// The parts of writing one R3 message, each from the R2 rows of its area.
namespace corvane::r3::write {

void Report(xmlNode* event, const R2Case& r2, WriteState& state);
void Patient(xmlNode* assessment, const R2Case& r2, WriteState& state);
void Reactions(xmlNode* role, const R2Case& r2, WriteState& state);
void Drugs(xmlNode* assessment, const R2Case& r2, WriteState& state);
void Tests(xmlNode* role, const R2Case& r2, WriteState& state);
void Summary(xmlNode* event, xmlNode* assessment, const R2Case& r2, WriteState& state);
void J2Items(xmlNode* event, const R2Case& r2, WriteState& state);

// Fixed roots of the internal reaction and drug ids (R3 asks for a UUID namespace).
inline constexpr const char* kReactionIdRoot = "8f0e3a2c-7d51-4c3e-9a7b-52c1f0a6d101";
inline constexpr const char* kDrugIdRoot = "8f0e3a2c-7d51-4c3e-9a7b-52c1f0a6d102";

}  // namespace corvane::r3::write
