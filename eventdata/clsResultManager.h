#pragma once
// Turns the card reads and the hand-entered results of the open event into ranked result lists,
// one per class: checks each read against every class, assigns it by the folder's rule or the
// read's override, files the lines in the classes' sorted lists and gives every line its place.
// Owned by the main window, which rebuilds it whenever the event data change.
#include "CclsSort.h"
#include "KeyedCollection.h"
#include "clsCourseDataTable.h"
#include "clsEcardTagData.h"
#include "clsNameDataTable.h"
#include "clsOtherDataTable.h"
#include "clsOtherResultData.h"
#include "clsResultData.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class clsResultManager
{
public:
    using ResultCollection = KeyedCollection<std::shared_ptr<clsResultData>>;

    // Class-assignment rules beside 0..9 and 98.
    static constexpr qint32 RuleBestClass = -9;
    static constexpr qint32 RuleEveryClass = -1;

    clsResultManager();

    // Drops the three table links and both collections; the rule becomes 0.
    void Clear();

    // Checks the read against every class with a start and a finish code and files a line in
    // each class the rule or the read's override gives. The lines made, in filing order.
    ResultCollection Add(const std::shared_ptr<clsEcardTagData>& TagData);
    // Files one hand-entered result in the class it names; an unknown class drops it.
    void AddOtherResultData(const std::shared_ptr<clsOtherResultData>& OtherResultData);
    // Sets the Rank of every line of every class.
    void Refresh();
    // Sets the Rank of every line of the classes whose lists took a line since they were last
    // ranked, which is all a new read can change; the others keep theirs. The 1-based positions
    // of the classes ranked, in table order.
    std::vector<qint32> RefreshChanged();
    // Rebuilds from scratch: clears, links the tables and the rule, files every read and every
    // hand-entered result of OtherData, and ranks.
    void Rebuild(std::shared_ptr<const clsNameDataTable> NameData, qint32 PenacheckRule,
                 std::shared_ptr<const clsCourseDataTable> CourseData,
                 std::shared_ptr<const clsOtherDataTable> OtherData,
                 const std::vector<std::shared_ptr<clsEcardTagData>>& TagList);

    // Every line in order of creation.
    const ResultCollection& ResultDataList() const { return mResultDataList; }
    // The lines whose read has exactly that UniqueKey, in creation order.
    ResultCollection ResultDataListOfEcard(const QString& EcardUniqueKey) const;
    // The lines whose read has that card number, in creation order.
    ResultCollection ResultDataListOfEcardAll(qint32 EcardNo) const;

    // The sorted list of the class at a 1-based position, or of that name; null when none.
    std::shared_ptr<CclsSort> ResultList(int CourseID) const;
    std::shared_ptr<CclsSort> ResultList(const QString& CourseID) const;

    // Links the class table and makes an empty list per class, in table order, and an empty
    // line collection. The classes are taken as the table holds them now.
    void SetCourseDataTable(std::shared_ptr<const clsCourseDataTable> NewValue);
    void SetOtherDataTable(std::shared_ptr<const clsOtherDataTable> NewValue) { m_otherDataTable = std::move(NewValue); }
    void SetPenacheckRule(qint32 NewValue) { m_penacheckRule = NewValue; }
    void SetNameDataTable(std::shared_ptr<const clsNameDataTable> NewValue) { m_nameDataTable = std::move(NewValue); }

private:
    struct ClassSlot
    {
        std::shared_ptr<clsEcardCourseData> course;
        std::shared_ptr<CclsSort> list;
        size_t index = 0; // in m_slots
    };

    std::shared_ptr<clsResultData> CreateResultData(std::shared_ptr<clsEcardPenaChecker> checker,
                                                           std::shared_ptr<clsNameData> nameData,
                                                           std::shared_ptr<clsSpecificData> specificData);
    static float ResultTextToOrderKey(const QString& text);
    void File(const std::shared_ptr<clsResultData>& line, const ClassSlot& slot, ResultCollection* made);
    void RankClass(const ClassSlot& slot);
    // The lines at these 0-based places of mResultDataList whose read has that UniqueKey.
    // The lines from the 0-based place first on along its number's chain whose read has that
    // UniqueKey.
    void AddLinesOfKey(int first, const QString& key, std::vector<int>& found) const;

    std::shared_ptr<const clsCourseDataTable> m_courseDataTable;
    std::shared_ptr<const clsOtherDataTable> m_otherDataTable;
    std::shared_ptr<const clsNameDataTable> m_nameDataTable;
    qint32 m_penacheckRule = 0;

    // The classes' lists, in table order and by name; empty until the class table is linked.
    std::vector<ClassSlot> m_slots;
    KeyedCollection<ClassSlot> m_slotsByName;
    ResultCollection mResultDataList;
    // Per class in m_slots: a line was filed since the class was last ranked.
    std::vector<bool> m_changed;
    // The card lines of each card number, in order, as a chain through their 0-based places in
    // mResultDataList: the first and last place per number, and per place the next (-1: none).
    struct LineChain
    {
        int first = -1;
        int last = -1;
    };
    QHash<qint32, LineChain> m_linesOfNumber;
    std::vector<int> m_nextLineOfNumber;
    // Places in decimal, made once and shared by every line that holds them.
    std::vector<QString> m_placeTexts;
    // Running times "h:nn:ss" by whole seconds, shared the same way while the lines last.
    QHash<qint64, QString> m_timeTexts;
};
