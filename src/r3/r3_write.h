#pragma once

#include "r3/leaf_io.h"
#include "r3/out_tree.h"
#include "r3/r2_case.h"

// The parts of writing one R3 message, each from the R2 rows of its area.
namespace corvane::r3::write {

void Report(OutNode* event, const R2Case& r2, WriteState& state);
void Patient(OutNode* assessment, const R2Case& r2, WriteState& state);
void Reactions(OutNode* role, const R2Case& r2, WriteState& state);
void Drugs(OutNode* assessment, const R2Case& r2, WriteState& state);
void Tests(OutNode* role, const R2Case& r2, WriteState& state);
void Summary(OutNode* event, OutNode* assessment, const R2Case& r2, WriteState& state);
void J2Items(OutNode* event, const R2Case& r2, WriteState& state);

// Fixed roots of the internal reaction and drug ids (R3 asks for a UUID namespace).
inline constexpr const char* kReactionIdRoot = "8f0e3a2c-7d51-4c3e-9a7b-52c1f0a6d101";
inline constexpr const char* kDrugIdRoot = "8f0e3a2c-7d51-4c3e-9a7b-52c1f0a6d102";

}  // namespace corvane::r3::write
