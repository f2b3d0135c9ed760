#include "interview/zinAnswer.h"

#include "foundation/zccMemoryStream.h"
#include "interview/status.h"
#include "interview/textlayout.h"
#include "interview/zinConditionTopic.h"

void zinAnswer::GetAnswer(zccStatus& status, zccString& text) const {
    if (status == kStatusOk)
        text = HasAnswer() ? m_answer : zccString();
}

void zinAnswer::WriteText(zccStatus& status, zccStream& stream) const {
    WriteCountedString(status, stream, m_answer);
    WriteNumberLine(status, stream, m_position.nextChecklist);
    WriteNumberLine(status, stream, m_position.nextItem);
    WriteNumberLine(status, stream, m_position.groupMode);
}

void zinAnswer::ReadText(zccStatus& status, zccStream& stream) {
    m_answer = ReadCountedString(status, stream);
    m_position.nextChecklist = ReadNumberLine(status, stream);
    m_position.nextItem = ReadNumberLine(status, stream);
    m_position.groupMode = ReadNumberLine(status, stream);
}

zinScriptAnswer::zinScriptAnswer(zccStatus& status, const zinConditionTopic& topic) {
    if (status != kStatusOk)
        return;
    zccMemoryOutStream out(status, m_snapshot, zccStreamMode::Text);
    topic.Host().WriteText(status, out);
    out.Flush();
    topic.Host().GetPosition(m_scriptPosition);
}

void zinScriptAnswer::RestoreInto(zccStatus& status, zinConditionTopic& topic) {
    if (status != kStatusOk)
        return;
    if (!HasSnapshot()) {
        status = kStatusStateNotKept;
        return;
    }
    zccMemoryInStream in(status, m_snapshot, zccStreamMode::Text);
    topic.Host().ReadText(status, in);
}

void zinScriptAnswer::WriteText(zccStatus& status, zccStream& stream) const {
    zinAnswer::WriteText(status, stream);
    m_snapshot.SaveToStream(status, stream);
    m_scriptPosition.WriteText(status, stream);
}

void zinScriptAnswer::ReadText(zccStatus& status, zccStream& stream) {
    zinAnswer::ReadText(status, stream);
    m_snapshot.LoadFromStream(status, stream);
    m_scriptPosition.ReadText(status, stream);
}
