package com.vexlo.test;

import android.content.Context;

/** Members of every kind the bridge passes, and members that fail in the ways it must report. */
public class Kinds {
  public static boolean flag = true;
  public static int count = -7;
  public static float ratio = 0.25f;
  public static String greeting = "Grüße, 世界 😀";
  public static String nothing = null;
  public static Object none = null;
  public static Class<?> type = Kinds.class;
  public int instanceField = 3;

  private final int start;

  public Kinds() {
    this(0);
  }

  public Kinds(int start) {
    if (start < 0) throw new IllegalArgumentException("negative start " + start);
    this.start = start;
  }

  public int add(int more) {
    return start + more;
  }

  public static boolean not(boolean value) {
    return !value;
  }

  public static int negate(int value) {
    return -value;
  }

  public static float half(float value) {
    return value / 2;
  }

  public static String echo(String text) {
    return text;
  }

  /** The text's characters as Java sees them: code points in hex, space-separated. */
  public static String codePoints(String text) {
    StringBuilder hex = new StringBuilder();
    text.codePoints().forEach(point -> hex.append(hex.length() > 0 ? " " : "").append(Integer.toHexString(point)));
    return hex.toString();
  }

  /** The text made of the code points given in hex, space-separated; "d800" makes a lone surrogate. */
  public static String fromCodePoints(String hex) {
    StringBuilder text = new StringBuilder();
    for (String point : hex.trim().split(" ")) {
      if (!point.isEmpty()) text.appendCodePoint(Integer.parseInt(point, 16));
    }
    return text.toString();
  }

  public static String nullText() {
    return null;
  }

  public static Object same(Object value) {
    return value;
  }

  public static boolean identical(Object a, Object b) {
    return a == b;
  }

  public static String nameOf(Class<?> type) {
    return type == null ? "null" : type.getName();
  }

  public static Class<?> classOf(Object value) {
    return value.getClass();
  }

  public static void fail(String message) {
    throw new IllegalStateException(message);
  }

  public static void takesContext(Context context) {}

  public static CharSequence sequence() {
    return "a sequence";
  }

  public static void twice(Object value) {}

  public static void twice(String value) {}
}
