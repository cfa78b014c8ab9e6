#pragma once
// The product's print book "Orrimen2.clsPrintBook": logical pages kept as small drawing lists,
// laid out several to a sheet, drawn to the preview at any zoom and to a printer or a PDF file.
// The print manager fills it with flowing tables and chart pages.
#include "Orrimen2Api.h"

#include <QPageSize>
#include <QSizeF>

#include <array>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

class clsPrintBook : public orrimen::PrintBook
{
public:
    // Draws one item of a logical page; the painter's origin is the item's top left, in
    // logical units (0.1 mm at scale 1), and size is the item's room.
    using ItemPainter = std::function<void(QPainter& painter, const QSizeF& size)>;
    // Logical units per millimetre.
    static constexpr double UnitsPerMm = 10.0;

    void SetupPage(const QString& printerName, int paperSize, int orientation, float top, float bottom,
                   float left, float right, float scale) override;
    void SetupLayout(int count1, int count2, float gapX, float gapY) override;
    int PageCount() const override { return int(m_pages.size()); }
    int ColCount() const override { return m_colCount; }
    int RowCount() const override { return m_rowCount; }
    float PreviewZoomRatio() const override { return m_zoom; }
    void setPreviewZoomRatio(float value) override { m_zoom = value; }
    void ShowPreview(QImage& canvas, int sheetNo) override;
    void PrintOut(int from, int to) override;
    void Execute() override { PrintOut(1, 0); }
    void SetPdfFileName(const QString& path) override { m_pdfFileName = path; }

    int SheetCount() const;
    QString PrinterName() const override { return m_printerName; }
    QPageSize PaperPageSize() const;
    // Paper in mm, turned for landscape.
    QSizeF PaperSizeMm() const;
    // top, bottom, left, right in mm.
    std::array<float, 4> Margins() const { return {m_top, m_bottom, m_left, m_right}; }
    float Scale() const { return m_scale; }

    // The room of one logical page, in logical units.
    QSizeF PageArea() const;
    // Whether the current page can take an item of that height below what it holds.
    bool HasRoomFor(double height) const;
    // The next item starts a new page; nothing happens while the book is empty or the current
    // page holds nothing.
    void BreakPage();
    // Adds an item below the current page's content, on a new page when it does not fit.
    void Place(double height, ItemPainter painter);
    // Adds a page that holds one item filling it; what follows starts a new page.
    void AddWholePage(ItemPainter painter);
    // Draws sheet sheetNo (1-based) with the painter in logical units from the paper's corner.
    void RenderSheet(QPainter& painter, int sheetNo) const;

    // The paper of a DMPAPER code (A4 for an unknown code).
    static QPageSize PageSizeOfPaper(int paperSize);

private:
    struct Item
    {
        double top;
        double height;
        ItemPainter paint;
    };
    struct Page
    {
        std::vector<Item> items;
        double used = 0;
        bool closed = false;
    };

    void PrintSheets(QPagedPaintDevice& device, int from, int to) const;
    QSizeF CellSizeMm() const;

    QString m_printerName;
    int m_paperSize = 9;
    int m_orientation = 1;
    float m_top = 10, m_bottom = 10, m_left = 10, m_right = 10;
    float m_scale = 1.0F;
    int m_colCount = 1;
    int m_rowCount = 1;
    float m_gapX = 0, m_gapY = 0;
    float m_zoom = 1.0F;
    QString m_pdfFileName;
    std::vector<Page> m_pages;
};
