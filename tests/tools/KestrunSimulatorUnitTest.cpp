// The simulated reading unit over its pty: each card as the detection message and the frame,
// line-coded, whatever form the card is given in.
#include "CardTextConversion.h"
#include "EmitFrames.h"
#include "KestrunSimulatorProcess.h"
#include "SimulatorLink.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

EmitCard Card()
{
    EmitCard c;
    c.card = 104;
    c.week = 12;
    c.year = 5;
    c.entries = {{0, 0}, {31, 580}, {33, 1400}, {100, 3500}, {250, 3560}};
    c.display = QByteArray("ABCDEFGH12345678 ;-+.:_*");
    return c;
}

QByteArray Sent(const EmitCard& c)
{
    return EmitFrames::Wire(EmitFrames::Message(c)) + EmitFrames::Wire(EmitFrames::Frame(c));
}

} // namespace

TEST(KestrunSimulatorUnit, EachFormOfACardIsSentAsMessageThenFrame)
{
    QTemporaryDir dir;
    const EmitCard card = Card();
    const QString rec = dir.filePath("104.rec");
    WriteBytes(rec, CardTextConversion::RecordFromFrame(EmitFrames::Frame(card)));
    const QString line = QStringLiteral("25/12/02 11:02:10, [ABCDEFGH12345678 ;-+.:_*] Card No. (104), (2005,Week 12), "
                                        "0, 00:00:00, 31, 00:09:40, 33, 00:23:20, 100, 00:58:20, 250, 00:59:20");
    const QString text = dir.filePath("104.card");
    WriteBytes(text, (line + "\r\n").toUtf8());

    KestrunSimulatorProcess simulator({"--unit", "--fast"});
    ASSERT_TRUE(simulator.IsRunning()) << simulator.ErrorOutput().toStdString();
    SimulatorLink link(simulator.LinkPath());
    ASSERT_TRUE(link.IsOpen());
    for (const QString& command : {"card " + rec, "card " + text, "cardline " + line}) {
        SCOPED_TRACE(command.left(40).toStdString());
        ASSERT_TRUE(simulator.Send(command));
        EXPECT_EQ(link.Read(227).toHex(), Sent(card).toHex());
    }
    EXPECT_EQ(link.ReadFor(50), QByteArray());
}

TEST(KestrunSimulatorUnit, WhatIsNoCardIsRefusedAndNothingIsSent)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("short.rec"), QByteArray(216, '\0'));
    WriteBytes(dir.filePath("bad.card"), "not a card line\r\n");
    WriteBytes(dir.filePath("104.txt"), "");
    KestrunSimulatorProcess simulator({"--unit", "--fast"});
    ASSERT_TRUE(simulator.IsRunning()) << simulator.ErrorOutput().toStdString();
    SimulatorLink link(simulator.LinkPath());
    for (const QString& command : {"card " + dir.filePath("short.rec"), "card " + dir.filePath("bad.card"),
                                   "card " + dir.filePath("104.txt"), "card " + dir.filePath("missing.card"),
                                   QString("cardline 25/12/02, nothing"), QString("punch 00"), QString("jump")}) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_FALSE(simulator.Send(command));
    }
    EXPECT_EQ(link.ReadFor(50), QByteArray());
}
