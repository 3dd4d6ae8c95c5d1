#pragma once
// KxReportHeaderSettings: binds the rows of a report header to the settings keys of a sheet - "LABELpr" the
// row's label and "ENTRYpr" its history (p page, r row) - and takes the current entry of each row from the first
// entry of its history after loading.

class KxPropertySheet;
class KxReportHeader;
class QString;

class KxReportHeaderSettings
{
public:
    /// Registers the keys of pages first..last with the sheet for the next section it loads.
    static void Bind(KxPropertySheet& sheet, KxReportHeader& header, int first, int last);
    /// Each row's entry becomes the first entry of its history.
    static void TakeEntries(KxReportHeader& header);
};
