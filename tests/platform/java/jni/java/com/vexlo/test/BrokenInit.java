package com.vexlo.test;

/** A class whose static initialisation throws. */
public final class BrokenInit {
  public static final int value = Integer.parseInt("not a number");

  private BrokenInit() {}

  public static int get() {
    return value;
  }
}
