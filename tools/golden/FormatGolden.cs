// Prints the reference table of number and composite formatting: ToString(format) under the
// invariant culture for doubles, floats and integers, and String.Format of composite formats over a
// fixed argument list. Checked in as tests/engine/text/data/format_golden.tsv.
//
//   mcs -out:/tmp/fg.exe tools/golden/FormatGolden.cs && mono /tmp/fg.exe > tests/engine/text/data/format_golden.tsv
//
// Rows are tab-separated:
//   N <type> <value> <format> <result>   type f64/f32 (value as hexadecimal bits), i32/i64/u32/u64
//   C <format> <result>                  composite format over the arguments of CompositeArgs
// A result of "!error" means the call threw FormatException. Texts hold no tab or newline.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

static class FormatGolden {
    static readonly string[] StandardFormats = {
        "", "G", "g", "G0", "G1", "G2", "G3", "G5", "G7", "G8", "G9", "G10", "G15", "G16", "G17", "G20", "g4",
        "R", "r", "R5", "F", "F0", "F1", "F2", "F3", "F05", "F10", "f5", "F20", "F99", "E", "E0", "E1", "E2", "e3",
        "E6", "E7", "E14", "E15", "E16", "N", "N0", "N1", "N3", "n2", "P", "P0", "P1", "p3", "C", "C0", "C3",
        "D", "D0", "D1", "D8", "d3", "X", "x", "X1", "X8", "x16", "Z", "K2", "G+", "F-1", "F2x",
    };

    static readonly string[] CustomFormats = {
        "0", "00", "0.00", "#", "#.##", "#,##0.00", "00000", "#,#", "#,###,###", "0,000,000", "0.###E+0", "0.0e-00",
        "0E0", "0E+000", "#E0", "00.##E-0", "#,##0,", "0,,", "0,,.0", "0.0%", "0%%", "0\u2030", "'lit' 0", "\"q\"0.0",
        "\\#0", "0\\", "0;(0)", "0;(0);'zero'", "#;-#;", ";;", "0.0;", "#;;", "0;;z", "00.00.00", "#0.#0", "x",
        "0,0.0", "##0.0 E+00", "0.00E+0 'x'", "#.#e0", "0.0E", "0.0E+", "E0", "#.", ".#", ".", "#.#", "0.#",
        "#,##0.###;(#,##0.###);'-'", "'unterminated 0", "0 'a;b' 0;-0", "%", "0.00 %", "0.####################",
        "#############0.0", "0.0,", "0,.0", ",0", "#,,,", "0.0\u00a4",
    };

    static readonly double[] Doubles = {
        0.0, -0.0, 0.125, 1.005, 2.5, -0.5, 0.5, 1.5, 9.5, 10.5, 0.045, 2.675, 4.35, 1e15, 1e16, 1e-5, 1e-4, 1e-10,
        123456789012345678.0, 1234567890123455.0, 0.1 + 0.2, 1.0 / 3, -1234.5678, 1234567.891, 99999.995, 0.0001234,
        0.9999999999999999, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e21, 1e100, 123.456, -0.001,
        42.0, -42.0, 3.0, 0.1, 1e14, 999999999999999.0, 9999999999999999.0, 0.00015, -1e-7, 255.0,
        double.NaN, double.PositiveInfinity, double.NegativeInfinity,
    };

    static readonly float[] Floats = {
        0.1f, 0.3f, 3.0f, 1.5f, -2.5f, 123.456f, 16777216f, 3.4028235e38f, 1e-7f, 1.17549435e-38f, 1.401298e-45f,
        0.125f, 1.005f, 1e7f, 1e8f, 12345678f, 0.0f, -0.0f, float.NaN, float.NegativeInfinity,
    };

    static readonly int[] Int32s = { 0, 1, -1, 42, -1234, 1000, 999999, 123456789, int.MaxValue, int.MinValue };
    static readonly long[] Int64s = { 0, -5, 1234567890123456789L, long.MaxValue, long.MinValue };
    static readonly uint[] UInt32s = { 0, 255, uint.MaxValue };
    static readonly ulong[] UInt64s = { 0, 1000, ulong.MaxValue };

    // The same list is built in the C++ test.
    static readonly object[] CompositeArgs = { 3, -2.5, "ab", null, true, 0.1f, 1234567L, 1e15, "\u00e9\ud83d\ude00" };

    static readonly string[] CompositeFormats = {
        "{0}", "Lv.{0}", "100%", "{0,5}", "{0,-5}|", "{1,8:F2}", "{1,-8:F2}|", "{2,4}", "{3}", "[{3,3}]", "{4}",
        "{4:X}", "{5}", "{6:N0}", "{7}", "{8,5}|{8,-5}|", "{{0}}", "{{{0}}}", "}}", "{{", "{0:}}}", "{0:{{}",
        "{0:a{{b}", "{0:}", "{0,5:}", "{0 }", "{0 , 5 }", "{0, -5 :D3}", "{0:D3}", "{1:D}", "{2:F2}", "{0:0000}",
        "{00}", "{0,05}", "{1:F2,3}", "{1:E}", "{1,10:P}", "{0}{1}{2}{3}{4}{5}{6}{7}{8}", "{0", "{0,}", "{0,-}",
        "{0,5", "{0:", "{", "}", "x}y", "{9}", "{a}", "{-1}", "{ 0}", "{0,a}", "{0:F2}}", "{0:F2{}", "{0,-5,3}",
        "{0;5}", "{0:D}}}}", "a{{b}}c{0}", "{0,0}", "{0,-0}", "{0,1}", "{0:X}{1}",
    };

    static string Bits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }
    static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

    static string Run(Func<string> f) {
        try {
            string s = f();
            if (s.Contains("\t") || s.Contains("\n")) throw new Exception("unprintable");
            return s;
        } catch (FormatException) {
            return "!error";
        }
    }

    static void Main() {
        var inv = CultureInfo.InvariantCulture;
        System.Threading.Thread.CurrentThread.CurrentCulture = inv;
        var formats = new List<string>(StandardFormats);
        formats.AddRange(CustomFormats);
        var o = new StringBuilder();
        foreach (var f in formats) {
            foreach (var v in Doubles) o.Append("N\tf64\t" + Bits(v) + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
            foreach (var v in Floats) o.Append("N\tf32\t" + Bits(v) + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
            foreach (var v in Int32s) o.Append("N\ti32\t" + v + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
            foreach (var v in Int64s) o.Append("N\ti64\t" + v + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
            foreach (var v in UInt32s) o.Append("N\tu32\t" + v + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
            foreach (var v in UInt64s) o.Append("N\tu64\t" + v + "\t" + f + "\t" + Run(() => v.ToString(f, inv)) + "\n");
        }
        // A sweep of values of every magnitude, so the digit generation and its rounding are checked
        // far beyond the hand-picked values.
        var rng = new Random(20261227);
        string[] sweepFormats = { "", "R", "G17", "F2", "E10", "0.###" };
        for (int k = 0; k < 400; k++) {
            double d = BitConverter.Int64BitsToDouble(((long)rng.Next() << 33) ^ ((long)rng.Next() << 2) ^ rng.Next(4));
            if (k % 2 == 0) d = Math.Round(rng.NextDouble() * Math.Pow(10, rng.Next(-8, 20)), rng.Next(0, 6));
            float fl = (float)(rng.NextDouble() * Math.Pow(10, rng.Next(-10, 12)));
            foreach (var f in sweepFormats) {
                if (!double.IsNaN(d) && !double.IsInfinity(d))
                    o.Append("N\tf64\t" + Bits(d) + "\t" + f + "\t" + Run(() => d.ToString(f, inv)) + "\n");
                o.Append("N\tf32\t" + Bits(fl) + "\t" + f + "\t" + Run(() => fl.ToString(f, inv)) + "\n");
            }
        }
        foreach (var f in CompositeFormats) o.Append("C\t" + f + "\t" + Run(() => String.Format(inv, f, CompositeArgs)) + "\n");
        var stdout = Console.OpenStandardOutput();
        var bytes = new UTF8Encoding(false).GetBytes(o.ToString());
        stdout.Write(bytes, 0, bytes.Length);
    }
}
