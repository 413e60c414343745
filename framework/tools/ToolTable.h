#pragma once

#include "framework/services/CSVParse.h"
#include "framework/tools/Tool.h"

// Reading the rows of a tool table; see docs/formats/tool-table.md. A cell that makes no sense is
// logged and the rest of its row is used.

/// Logs each column of a strip's table that this one lacks.
void checkToolColumns(const CSVParse& table, const std::string& path);

/// The pictures that reading the rows and setting up their logics loads: every row's tool's, and
/// what each row's logic takes as its data is given (`OperateLogic::picturesForData`).
std::vector<std::string> toolPictures(const CSVParse& table);
/// Starts decoding `toolPictures`, so that reading the rows goes quicker.
void prepareToolPictures(const CSVParse& table);
/// The same for a table's file, before it is read. A missing file is left for its reader to report.
void prepareToolPictures(const std::string& table);

/// The tool of a row with its tag, points, effects and logic code, not yet registered and without
/// data. Null when the row names no normal picture.
Tool* readTool(const CSVParse& table, int row);

ToolBean readToolBean(const CSVParse& table, int row, engine::Node* model);

/// Empty when the cell is no number from 1 up.
std::optional<int> readToolPage(const CSVParse& table, int row);
