#pragma once

#include <libxml/tree.h>

#include "r3/leaf_io.h"
#include "r3/r2_case.h"

// The parts of reading one R3 message, each filling the R2 rows of its area.
namespace corvane::r3::read {

void Report(xmlNode* message, xmlNode* event, R2Case& r2, ReadState& state);
void Patient(xmlNode* assessment, R2Case& r2, ReadState& state);
void Reactions(xmlNode* role, R2Case& r2, ReadState& state);
void Drugs(xmlNode* assessment, R2Case& r2, ReadState& state);
void Tests(xmlNode* role, R2Case& r2, ReadState& state);
void Summary(xmlNode* event, xmlNode* assessment, R2Case& r2, ReadState& state);
void J2Items(xmlNode* event, R2Case& r2, ReadState& state);

}  // namespace corvane::r3::read
