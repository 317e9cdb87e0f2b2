/*
 * Builds the HTML table rows shared by the trial cover pages, each function returning one string
 * per output line in the order the lines are written. ReportData fields are spliced into the
 * markup as they stand. The identification rows sit under the title table. The remarks rows follow
 * them. The signature rows close the table with "</Table>" and add the footer after it, so they
 * must be the last group a page adds.
 */
#include "report/forms/trial_cover_parts.h"

#include "report/forms/page_frame.h"

namespace corvane::report {

// The first row has six cells: a label and five fields. The second row keeps the same six columns
// through COLSPAN=3 on its last cell, so both rows line up with the rest of the table.
std::vector<std::string> TrialIdentificationLines(const ReportData& data) {
  return {
      "<TR ALIGN=CENTER HEIGHT=30><TD><FONT SIZE=-1>識別番号</FONT></TD><TD><FONT SIZE=-1>" +
          data.CaseNumber + "</FONT></TD><TD><FONT SIZE=-1>機構報告回数<BR>" + data.ReportTimes +
          "</FONT></TD><TD><FONT SIZE=-1>第一報入手日<BR>" + data.FirstReceiveDate +
          "</FONT></TD><TD><FONT SIZE=-1>本報告の最新情報<BR>入手日<BR>" + data.LatestReceiptDate +
          "</FONT></TD><TD><FONT SIZE=-1>緊急報告の<BR>基準を満たすか<BR>" + data.ExpediteCriteria +
          "</FONT></TD></TR>",
      "<TR ALIGN=CENTER HEIGHT=30><TD><FONT SIZE=-1>治験成分</FONT></TD><TD><FONT "
      "SIZE=-1>治験成分記号<BR>" +
          data.CompoundNumber +
          "</FONT></TD><TD><FONT SIZE=-1>一般的名称</FONT></TD><TD COLSPAN=3><FONT SIZE=-1>" +
          data.ActiveSubstance + "</FONT></TD></TR>",
  };
}

// The SPAN opened in the second element stays open through the following elements and is closed
// only by the last one, so these lines must be written together and in this order.
// OtherCaseNumberLine is the only line that gets no label, brackets or <BR> here.
std::vector<std::string> TrialRemarksLines(const ReportData& data) {
  return {
      "<TR ALIGN=CENTER HEIGHT=30><TD><FONT SIZE=-1>添付書類</FONT></TD><TD COLSPAN=5 "
      "ALIGN=LEFT><FONT SIZE=-1>　利用可能なその他の資料はあるか　" +
          data.AdditionalDocument + "<BR>　送信者が保有している資料一覧　" + data.DocumentList +
          "</FONT></TD></TR>",
      "<TR VALIGN=TOP ALIGN=CENTER HEIGHT=100><TD><FONT SIZE=-1>備考</FONT></TD><TD COLSPAN=5 "
      "ALIGN=LEFT><FONT SIZE=-1><SPAN ID='myTEXT' STYLE=''><BR>",
      "　バッチ/ロット番号　〔" + data.BatchNumber + "〕<BR><BR>",
      "　完了、未完了区分　〔" + data.CompleteClass + "〕<BR><BR>",
      "　未完了に対するコメント　〔" + data.IncompleteComment + "〕<BR><BR>",
      "　送信者ごとに固有の（症例）安全性報告識別子　〔" + data.SafetyReportId + "〕<BR><BR>",
      data.OtherCaseNumberLine,
      "　過去の伝送で記載されたその他の症例識別子　〔" + data.DuplicateIds + "〕<BR><BR>",
      "　本報告と関連する報告の識別番号　〔" + data.LinkedReports + "〕<BR><BR>",
      "　破棄理由　〔" + data.NullificationReason + "〕<BR><BR>",
      "副作用・感染症の症例の詳細は別紙症例票のとおり。<BR></SPAN></FONT></TD></TR>",
  };
}

// The first three elements make up one cell, which the third closes. The receiver row and the
// empty receipt rows come next, then "</Table>", and the footer from FooterLine ends up outside
// the table.
std::vector<std::string> TrialSignatureLines(const ReportData& data) {
  return {
      "<TR HEIGHT=50><TD COLSPAN=3 class=x70></TD><TD COLSPAN=3 class=x70>住所：" +
          data.SenderAddress + "<BR>",
      "氏名： " + data.SenderOrganization + "<BR>",
      "　　　　" + data.SenderName + "</TD></TR>",
      "<TR VALIGN=TOP HEIGHT=50><TD COLSPAN=6 class=x70>" + data.ReceiverOrganization + "<BR>　　" +
          data.ReceiverName + "　殿</TD></TR>",
      "<TR><TD COLSPAN=4><FONT SIZE=-1>機構記入欄</FONT></TD><TD><FONT "
      "SIZE=-1>受付者</FONT></TD><TD><FONT SIZE=-1></FONT></TD></TR>",
      "<TR><TD ALIGN=CENTER><FONT SIZE=-1>担当審査部</FONT></TD><TD COLSPAN=5><FONT "
      "SIZE=-1></FONT></TD></TR>",
      "<TR><TD ALIGN=CENTER><FONT SIZE=-1>受付時の<BR>指示事項</FONT></TD><TD COLSPAN=5><FONT "
      "SIZE=-1>無　・　有（　　）</FONT></TD></TR>",
      "<TR><TD ALIGN=CENTER><FONT SIZE=-1>受付者意見<BR>　</FONT></TD><TD COLSPAN=5><FONT "
      "SIZE=-1></FONT></TD></TR>",
      "<TR><TD ALIGN=CENTER><FONT SIZE=-1>指示･ｺﾒﾝﾄ<BR>　</FONT></TD><TD COLSPAN=5><FONT "
      "SIZE=-1></FONT></TD></TR>",
      "</Table>",
      "<BR>" + FooterLine(data),
  };
}

}  // namespace corvane::report
